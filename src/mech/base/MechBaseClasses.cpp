/*
 * Makes the plain picture body creatable by name; run it before anything is restored by that name.
 */
#include "mech/base/MechBaseClasses.h"

#include "mech/base/MechanicsBase.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

void MechBaseClasses::registerAll() {
  physics::ClassRegister::getInstance().addCreatable<experimentalApparatus::EABase, MechanicsBase>(
      physics::ClassRole::Apparatus);
}

}  // namespace mech
