#include "mech/command/RegisterViewManager.h"

namespace mech {

// The tools menu and the world settings callout come with the tools and the
// settings panel; nothing to register yet.
RegisterViewManager::RegisterViewManager() = default;

}  // namespace mech
