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

// Registers the program's texture atlas and one apparatus atlas
// (assets/equ_assets/<atlas>) from the built app folder; false, with a
// failure, when the folder or the atlas is missing.
inline bool loadApparatusAtlas(const std::string& atlas) {
  const char* app = std::getenv("LABBENCH_APP_DIR");
  if (!app) {
    ADD_FAILURE() << "LABBENCH_APP_DIR is not set";
    return false;
  }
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
  if (text.str().empty()) {
    ADD_FAILURE() << "no atlas " << atlas;
    return false;
  }
  manager->addTextureAtlas(atlas, physics::Picture::file(dir + "/assets/equ_assets/" + atlas + ".png"),
                           text.str());
  return true;
}

}  // namespace mechtest
