#include "mech/view/CatalogueBodyClasses.h"

#include "mech/view/BeveledBoard.h"
#include "mech/view/BigBall.h"
#include "mech/view/Crownblock.h"
#include "mech/view/Crownblockboard1.h"
#include "mech/view/Fallblock.h"
#include "mech/view/LargeOrbit.h"
#include "mech/view/Secondaryball.h"
#include "mech/view/SmallBall.h"
#include "mech/view/SmallOrbit.h"
#include "mech/view/Stopwatch.h"
#include "mech/view/Wood.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

namespace {

template <class T>
void enter(physics::ClassRegister& reg) {
  reg.addCreatable<experimentalApparatus::EABase, T>(physics::ClassRole::Apparatus);
}

}  // namespace

void CatalogueBodyClasses::registerAll() {
  auto& reg = physics::ClassRegister::getInstance();
  enter<BigBall>(reg);
  enter<SmallBall>(reg);
  enter<Secondaryball>(reg);
  enter<BeveledBoard>(reg);
  enter<Crownblock>(reg);
  enter<Crownblockboard1>(reg);
  enter<Fallblock>(reg);
  enter<LargeOrbit>(reg);
  enter<SmallOrbit>(reg);
  enter<Stopwatch>(reg);
  enter<Wood>(reg);
}

}  // namespace mech
