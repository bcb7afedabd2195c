#pragma once
// MechBaseClasses: the creatable classes of the apparatus base, as they are
// entered in the class registry's apparatus role (a saved record or a copy
// names them by qualified class name). A plain MechanicsBase is a picture body.

namespace mech {

class MechBaseClasses {
 public:
  // Adds them to ClassRegister (role Apparatus, base EABase); a second call changes nothing.
  static void registerAll();
};

}  // namespace mech
