#pragma once
// PhysicsBridge: the one way a module (the mechanics sandbox and the
// apparatus on it) reaches the shell without knowing the shell's classes.
// It registers the module's commands on the bus, hands out the bench's
// containers and equipment shells, carries the module-wide event bus, tells
// the sound state and keeps the extra scene-data providers. Everything is
// static. The bench is found on every call through the mediator registered
// as "BodyMediator" (IBenchMediator), so before the bench exists the
// accessors answer empty. A program part without that mediator (a test, a
// benchmark) may hand two containers over with setBench instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IExtraData.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/mvc/Command.h"

namespace physics {

class EquipmentShell;

class PhysicsBridge {
 public:
  // Makes one provider instance (a provider "class").
  using ExtraDataFactory = std::function<std::shared_ptr<interfaces::IExtraData>()>;

  // Registers `factory` for the notification. With removeFirst the name's
  // command is removed first (the name moves to the end of the bus's order);
  // either way the name then runs only this command.
  static void registerCommand(const std::string& notification, platform::mvc::CommandFactory factory,
                              bool removeFirst = false);
  template <class T>
  static void registerCommand(const std::string& notification, bool removeFirst = false) {
    registerCommand(notification, platform::mvc::commandFactory<T>(), removeFirst);
  }

  // The bench's equipment shells, bottom first; empty while there is no bench.
  static std::vector<std::shared_ptr<EquipmentShell>> getEquipmentShellArray();
  // The bench view, or null while there is no bench.
  static std::shared_ptr<platform::display::DisplayObjectContainer> getContainerView();
  // The bench's equipment container (touch surface, floor, shells). Only
  // asked for once the bench exists; null (and a log line) before.
  static std::shared_ptr<platform::display::DisplayObjectContainer> getEquipmentShellConatiner();
  // Hands over a bench that has no "BodyMediator" (held weakly).
  static void setBench(const std::shared_ptr<platform::display::DisplayObjectContainer>& containerView,
                       const std::shared_ptr<platform::display::DisplayObjectContainer>& equipmentContainer);

  // The module bus: events go to its own subscribers only, never bubbling.
  static platform::display::EventDispatcher::ListenerId addEventListener(
      const std::string& type, platform::display::EventDispatcher::Listener listener);
  static void removeEventListener(const std::string& type, platform::display::EventDispatcher::ListenerId id);
  static void dispatchEvent(platform::display::Event& event);

  // The mute state of "soundChannelProxy" (false while it is not registered).
  static bool getSoundMute();

  // Appends a provider to the list (a provider may stand in it more than once).
  static void registerExtraSaveDataObj(ExtraDataFactory provider);
  template <class T>
  static void registerExtraSaveDataObj() {
    registerExtraSaveDataObj(
        [] { return std::static_pointer_cast<interfaces::IExtraData>(std::make_shared<T>()); });
  }
  // None when no provider was ever registered; else one record per entry of
  // the list, in registration order, each from a new instance.
  static std::optional<std::vector<platform::core::Value>> getExtraSaveDataFromModule();
};

}  // namespace physics
