#include "ClassTable.h"

#include "mech/base/ItemBaseClasses.h"
#include "mech/base/MechBaseClasses.h"

namespace physics {

void registerCreatableClasses() {
  // Apparatus bases.
  mech::MechBaseClasses::registerAll();
  mech::ItemBaseClasses::registerAll();  // Box, HockBase, FluidBase
  // Later packages add their registrations here.
}

}  // namespace physics
