#pragma once
// An apparatus's own pictures for a test bench, so that its buttons and
// knobs have their sizes and take touches as on the bench.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assets/EmbeddedAssets.h"
#include "mech/support/EquAtlas.h"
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
  if (!loadEquAtlas(dir, atlas)) {
    ADD_FAILURE() << "no atlas " << atlas;
    return false;
  }
  auto* manager = dynamic_cast<physics::RManagerImpl*>(platform::core::Context::current().find<physics::IRManager>());
  manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                           physics::Picture::file(dir + "/assets/texture_atlas1.png"),
                           *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1"));
  return true;
}

}  // namespace mechtest
