#include "ClassTable.h"

#include "mech/base/MechBaseClasses.h"

namespace physics {

void registerCreatableClasses() {
  // Apparatus bases.
  mech::MechBaseClasses::registerAll();
  // Later packages add their registrations here.
}

}  // namespace physics
