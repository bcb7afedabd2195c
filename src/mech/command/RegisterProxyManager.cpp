#include "mech/command/RegisterProxyManager.h"

namespace mech {

// "viewConfigProxy" (the tools-menu configuration) and "setMaterialProxy"
// come with the tools and the material commands; nothing to register yet.
RegisterProxyManager::RegisterProxyManager() = default;

}  // namespace mech
