/*
 * Asks the facade before registering each proxy, so making a second instance keeps the proxies
 * already there, with whatever state they hold. PopupToolsCommand needs ViewConfigProxy and shows
 * no menu without it.
 */
#include "mech/command/RegisterProxyManager.h"

#include <memory>

#include "mech/command/SetMaterialProxy.h"
#include "mech/popup/ViewConfigProxy.h"
#include "physics/PhysicsFacade.h"

namespace mech {

RegisterProxyManager::RegisterProxyManager() {
  auto& facade = physics::PhysicsFacade::getInstance();
  if (!facade.hasProxy(ViewConfigProxy::NAME)) facade.registerProxy(std::make_shared<ViewConfigProxy>());
  if (!facade.hasProxy(SetMaterialProxy::NAME)) facade.registerProxy(std::make_shared<SetMaterialProxy>());
}

}  // namespace mech
