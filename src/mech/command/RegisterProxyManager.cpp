#include "mech/command/RegisterProxyManager.h"

#include <memory>

#include "mech/popup/ViewConfigProxy.h"
#include "physics/PhysicsFacade.h"

namespace mech {

// "setMaterialProxy" comes with the material commands.
RegisterProxyManager::RegisterProxyManager() {
  auto& facade = physics::PhysicsFacade::getInstance();
  if (!facade.hasProxy(ViewConfigProxy::NAME)) facade.registerProxy(std::make_shared<ViewConfigProxy>());
}

}  // namespace mech
