#pragma once
// For the pendulums' tests: their pictures (the main atlas and one apparatus
// atlas from the built application folder, so balls and buttons take touches
// as on the bench), and an apparatus restored from a record on the bench.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "assets/EmbeddedAssets.h"
#include "physics/PhysicsBridge.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "physics/manager/RManager.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"

namespace mechtest {

// Registers texture_atlas1 and assets/equ_assets/<atlas>; false (with a
// failure) when the application folder or the atlas is missing.
inline bool loadPendulumAtlas(const std::string& atlas) {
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

// A new T in a new shell on the bench, restored from `record` as an undo or
// an opened file restores it.
template <class T>
std::shared_ptr<T> restoreOnBench(const platform::core::Value& record) {
  auto item = T::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(item);
  shell->addChild(item);
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  item->setData(record);
  return item;
}

}  // namespace mechtest
