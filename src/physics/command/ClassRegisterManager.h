#pragma once
// ClassRegisterManager: making one runs the mechanics module start directly
// (not through the bus). The start does nothing when "mechProxy" is
// registered already, so the module starts at most once.

namespace physics {

class ClassRegisterManager {
 public:
  ClassRegisterManager();
};

}  // namespace physics
