/*
 * Hands the concrete apparatus classes to the shared ClassRegister in one call, so they share the
 * Apparatus role. A class added to the template list also needs its header among the includes
 * here, and EABase stays at the head of the list.
 */
#include "mech/view/CatalogueBodyClasses.h"

#include "mech/view/BeveledBoard.h"
#include "mech/view/BigBall.h"
#include "mech/view/Crownblock.h"
#include "mech/view/Crownblockboard1.h"
#include "mech/view/Egg.h"
#include "mech/view/Fallblock.h"
#include "mech/view/LargeOrbit.h"
#include "mech/view/Secondaryball.h"
#include "mech/view/SmallBall.h"
#include "mech/view/SmallOrbit.h"
#include "mech/view/Stonesg.h"
#include "mech/view/Stopwatch.h"
#include "mech/view/Wood.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

void CatalogueBodyClasses::registerAll() {
  physics::ClassRegister::getInstance()
      .addCreatables<experimentalApparatus::EABase, BigBall, SmallBall, Secondaryball, BeveledBoard, Egg, Stonesg,
                     Crownblock, Crownblockboard1, Fallblock, LargeOrbit, SmallOrbit, Stopwatch, Wood>(
          physics::ClassRole::Apparatus);
}

}  // namespace mech
