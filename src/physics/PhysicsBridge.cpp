#include "physics/PhysicsBridge.h"

#include "physics/PhysicsFacade.h"
#include "platform/core/Context.h"

namespace physics {

using platform::display::DisplayObjectContainer;

namespace {
struct BenchSlot {
  std::weak_ptr<DisplayObjectContainer> view, equipment;
};
BenchSlot& bench() { return platform::core::Context::current().instance<BenchSlot>(); }
}  // namespace

void PhysicsBridge::registerCommand(const std::string& notification, platform::mvc::CommandFactory factory,
                                    bool removeFirst) {
  auto& facade = PhysicsFacade::getInstance();
  if (removeFirst) facade.removeCommand(notification);
  facade.registerCommand(notification, std::move(factory));
}

std::shared_ptr<DisplayObjectContainer> PhysicsBridge::getContainerView() { return bench().view.lock(); }

std::shared_ptr<DisplayObjectContainer> PhysicsBridge::getEquipmentShellConatiner() {
  return bench().equipment.lock();
}

void PhysicsBridge::setBench(const std::shared_ptr<DisplayObjectContainer>& containerView,
                             const std::shared_ptr<DisplayObjectContainer>& equipmentContainer) {
  bench().view = containerView;
  bench().equipment = equipmentContainer;
}

}  // namespace physics
