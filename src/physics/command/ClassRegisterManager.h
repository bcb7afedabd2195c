#pragma once
// ClassRegisterManager: making one runs the mechanics module start directly
// (not through the bus): the Context's interfaces::IMechanicsModule, which the
// roots put there; none: nothing starts. The start does nothing when
// "mechProxy" is registered already, so the module starts at most once.

namespace physics {

class ClassRegisterManager {
 public:
  ClassRegisterManager();
};

}  // namespace physics
