#pragma once
// An apparatus's own pictures for a test bench, so that its buttons and
// knobs have their sizes and take touches as on the bench.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/EmbeddedAssets.h"
#include "mech/tools/ToolFixture.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "platform/runtime/AppFolders.h"

namespace mechtest {

// Registers the program's texture atlas and one apparatus atlas from the built app folder.
inline void loadApparatusAtlas(const std::string& atlas) {
  const char* app = std::getenv("LABBENCH_APP_DIR");
  ASSERT_TRUE(app) << "LABBENCH_APP_DIR is not set";
  const std::string dir = app;
  platform::runtime::AppFolders::instance().init(dir, ::testing::TempDir());
  auto manager = std::make_shared<physics::RManagerImpl>();
  platform::core::Context::current().put<physics::IRManager>(manager);
  manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                           physics::Picture::file(dir + "/assets/texture_atlas1.png"),
                           *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1"));
  std::ifstream xml(dir + "/assets/equ_assets/" + atlas + ".xml");
  std::stringstream text;
  text << xml.rdbuf();
  ASSERT_FALSE(text.str().empty()) << atlas;
  manager->addTextureAtlas(atlas, physics::Picture::file(dir + "/assets/equ_assets/" + atlas + ".png"),
                           text.str());
}

}  // namespace mechtest
