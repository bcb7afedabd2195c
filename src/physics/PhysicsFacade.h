#pragma once
// PhysicsFacade: the lab's notification bus. Made by the native root before
// any other component; making it registers the command table. It also holds
// the two display roots.

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Facade.h"

namespace physics {

class PhysicsMain;
class GpuRoot;

class PhysicsFacade : public platform::mvc::Facade {
 public:
  static PhysicsFacade& getInstance();

  // One row of the command table: the notification and the command's class.
  // A row without a factory is listed but registers nothing.
  struct CommandRow {
    const char* notification;
    const char* commandClass;
    platform::mvc::CommandFactory factory;
  };
  static const std::vector<CommandRow>& commandTable();

  // The native root; set when it starts the GPU display tree.
  std::weak_ptr<PhysicsMain> main;
  // The GPU root; set by itself right before it sends "START_UP".
  std::weak_ptr<GpuRoot> gpuMain;

 protected:
  void initialize() override;
};

}  // namespace physics
