#pragma once
// RegisterViewManager: registers the mechanics module's mediators on the bus
// ("toolsMenuMediator", then "mechaicsSetMediator") as their classes are
// built. Making one does the registrations.

namespace mech {

class RegisterViewManager {
 public:
  RegisterViewManager();
};

}  // namespace mech
