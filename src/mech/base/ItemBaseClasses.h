#pragma once
// ItemBaseClasses: the box, the hook and the liquid base as they are entered
// in the class registry's apparatus role (saved records and copies name them
// by qualified class name), beside MechBaseClasses.

namespace mech {

class ItemBaseClasses {
 public:
  // Adds Box, HockBase and FluidBase to ClassRegister (role Apparatus, base
  // EABase); a second call changes nothing.
  static void registerAll();
};

}  // namespace mech
