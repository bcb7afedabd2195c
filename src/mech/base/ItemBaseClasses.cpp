/*
 * Puts three concrete classes into the registry in one call, so their full definitions must be
 * included here.
 */
#include "mech/base/ItemBaseClasses.h"

#include "mech/base/FluidBase.h"
#include "mech/base/HockBase.h"
#include "mech/body/Box.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

void ItemBaseClasses::registerAll() {
  physics::ClassRegister::getInstance()
      .addCreatables<experimentalApparatus::EABase, Box, HockBase, FluidBase>(physics::ClassRole::Apparatus);
}

}  // namespace mech
