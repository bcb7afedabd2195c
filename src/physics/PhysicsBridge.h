#pragma once
// PhysicsBridge: how a module (the mechanics sandbox) reaches the shell
// without knowing its classes. Here the part the mechanics start needs:
// command registration on the bus and the bench's two containers. The bench
// hands its containers over when it exists (setBench); before that both
// accessors answer null.

#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Command.h"

namespace physics {

class PhysicsBridge {
 public:
  // Registers `factory` for the notification. With removeFirst the name's
  // command is removed first (the name moves to the end of the bus's order);
  // either way the name then runs only this command.
  static void registerCommand(const std::string& notification, platform::mvc::CommandFactory factory,
                              bool removeFirst = false);
  template <class T>
  static void registerCommand(const std::string& notification, bool removeFirst = false) {
    registerCommand(notification, platform::mvc::commandFactory<T>(), removeFirst);
  }

  // The bench view, or null while there is no bench.
  static std::shared_ptr<platform::display::DisplayObjectContainer> getContainerView();
  // The bench's equipment container (touch surface, floor, shells), or null
  // while there is no bench.
  static std::shared_ptr<platform::display::DisplayObjectContainer> getEquipmentShellConatiner();
  // Called by the bench once it exists; held weakly.
  static void setBench(const std::shared_ptr<platform::display::DisplayObjectContainer>& containerView,
                       const std::shared_ptr<platform::display::DisplayObjectContainer>& equipmentContainer);
};

}  // namespace physics
