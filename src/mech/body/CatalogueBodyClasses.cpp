/*
 * Enters thirteen catalogue bodies in the class register with a single call, all under the
 * apparatus role.
 */
#include "mech/body/CatalogueBodyClasses.h"

#include "mech/body/BeveledBoard.h"
#include "mech/body/BigBall.h"
#include "mech/body/Crownblock.h"
#include "mech/body/Crownblockboard1.h"
#include "mech/body/Egg.h"
#include "mech/body/Fallblock.h"
#include "mech/body/LargeOrbit.h"
#include "mech/body/Secondaryball.h"
#include "mech/body/SmallBall.h"
#include "mech/body/SmallOrbit.h"
#include "mech/body/Stonesg.h"
#include "mech/body/Stopwatch.h"
#include "mech/body/Wood.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

// The first template argument is the common base type, not an entry. A new catalogue body needs
// its header included above and its class added to this list.
void CatalogueBodyClasses::registerAll() {
  physics::ClassRegister::getInstance()
      .addCreatables<experimentalApparatus::EABase, BigBall, SmallBall, Secondaryball, BeveledBoard, Egg, Stonesg,
                     Crownblock, Crownblockboard1, Fallblock, LargeOrbit, SmallOrbit, Stopwatch, Wood>(
          physics::ClassRole::Apparatus);
}

}  // namespace mech
