/*
 * Passes static calls on to the facade, to the bench mediator or to a BridgeState kept by the
 * current Context. Mediator and proxy are looked up again on each call, so one registered late is
 * found by the next call. The containers from setBench serve only when no bench mediator is found.
 */
#include "physics/PhysicsBridge.h"

#include "physics/PhysicsFacade.h"
#include "physics/logging/Printer.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/view/IBenchMediator.h"
#include "platform/core/Context.h"

namespace physics {

using platform::display::DisplayObjectContainer;
using platform::display::EventDispatcher;

namespace {
// What the bridge keeps for the life of the program (reset with the Context).
struct BridgeState {
  // Held weakly, so the bridge does not keep the bench alive; lock() gives null once its owners
  // have let go.
  std::weak_ptr<DisplayObjectContainer> view, equipment;  // setBench's bench
  EventDispatcher listener;
  // Stays unset until the first registration, which lets the save code tell "no provider ever"
  // from a list.
  std::optional<std::vector<PhysicsBridge::ExtraDataFactory>> extraDataVector;
};
BridgeState& state() { return platform::core::Context::current().instance<BridgeState>(); }

// Null both when the name is not registered and when the mediator found is of another type, as the
// cast then gives null.
std::shared_ptr<IBenchMediator> benchMediator() {
  auto mediator = PhysicsFacade::getInstance().retrieveMediator(IBenchMediator::NAME);
  return std::dynamic_pointer_cast<IBenchMediator>(mediator);
}
}  // namespace

void PhysicsBridge::registerCommand(const std::string& notification, platform::mvc::CommandFactory factory,
                                    bool removeFirst) {
  auto& facade = PhysicsFacade::getInstance();
  // Removal has to come before the registration, or it would take out the new command.
  if (removeFirst) facade.removeCommand(notification);
  facade.registerCommand(notification, std::move(factory));
}

std::vector<std::shared_ptr<EquipmentShell>> PhysicsBridge::getEquipmentShellArray() {
  if (auto bench = benchMediator()) return bench->getEquipmentShellArray();
  return {};
}

std::shared_ptr<DisplayObjectContainer> PhysicsBridge::getContainerView() {
  // A mediator's answer is final: if it gives null, the view from setBench is not tried.
  if (auto bench = benchMediator()) return bench->getContainerView();
  return state().view.lock();
}

std::shared_ptr<DisplayObjectContainer> PhysicsBridge::getEquipmentShellConatiner() {
  std::shared_ptr<DisplayObjectContainer> container;
  if (auto bench = benchMediator())
    container = bench->getEquipmentShellContainer();
  else
    container = state().equipment.lock();
  // Also reached when a mediator exists but has no container yet. The line is only a log entry,
  // and the caller still has to handle null.
  if (!container)
    Printer::print("PhysicsBridge", "the equipment container was asked for before the bench exists");
  return container;
}

void PhysicsBridge::setBench(const std::shared_ptr<DisplayObjectContainer>& containerView,
                             const std::shared_ptr<DisplayObjectContainer>& equipmentContainer) {
  state().view = containerView;
  state().equipment = equipmentContainer;
}

// Keep the returned id: removeEventListener needs it together with the same type.
EventDispatcher::ListenerId PhysicsBridge::addEventListener(const std::string& type,
                                                            EventDispatcher::Listener listener) {
  return state().listener.addEventListener(type, std::move(listener));
}

void PhysicsBridge::removeEventListener(const std::string& type, EventDispatcher::ListenerId id) {
  state().listener.removeEventListener(type, id);
}

void PhysicsBridge::dispatchEvent(platform::display::Event& event) { state().listener.dispatchEvent(event); }

bool PhysicsBridge::getSoundMute() {
  auto proxy = PhysicsFacade::getInstance().retrieveProxy<SoundChannelProxy>(SoundChannelProxy::NAME);
  return proxy && proxy->mute();
}

void PhysicsBridge::registerExtraSaveDataObj(ExtraDataFactory provider) {
  auto& list = state().extraDataVector;
  if (!list) list.emplace();
  list->push_back(std::move(provider));
}

std::optional<std::vector<platform::core::Value>> PhysicsBridge::getExtraSaveDataFromModule() {
  const auto& list = state().extraDataVector;
  if (!list) return std::nullopt;
  std::vector<platform::core::Value> records;
  records.reserve(list->size());
  // The loop runs over the live list, so a factory or getData must not register another provider
  // meanwhile: push_back could move the elements.
  for (const auto& make : *list) {
    // Each provider lives for one getData call. With three entries of which the second gives null,
    // the result still has three records, the middle one a default Value.
    auto provider = make ? make() : nullptr;
    // A provider that cannot be made still holds its place in the list.
    records.push_back(provider ? provider->getData() : platform::core::Value());
  }
  return records;
}

}  // namespace physics
