#include "mech/base/ItemBaseClasses.h"

#include "mech/base/FluidBase.h"
#include "mech/base/HockBase.h"
#include "mech/view/Box.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

namespace {

template <class T>
void enter(physics::ClassRegister& reg) {
  reg.addCreatable<experimentalApparatus::EABase, T>(physics::ClassRole::Apparatus);
}

}  // namespace

void ItemBaseClasses::registerAll() {
  auto& reg = physics::ClassRegister::getInstance();
  enter<Box>(reg);
  enter<HockBase>(reg);
  enter<FluidBase>(reg);
}

}  // namespace mech
