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

#include "mech/support/ApparatusAtlas.h"
#include "physics/PhysicsBridge.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "physics/manager/RManager.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"

namespace mechtest {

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
