#include "mech/base/ItemBaseClasses.h"

#include "mech/base/FluidBase.h"
#include "mech/base/HockBase.h"
#include "mech/view/Box.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

namespace {

template <class T>
void enter(physics::ClassRegister& reg) {
  if (reg.has(physics::ClassRole::Apparatus, T::kClassName)) return;
  reg.add<experimentalApparatus::EABase>(physics::ClassRole::Apparatus, T::kClassName, [] {
    return std::static_pointer_cast<experimentalApparatus::EABase>(T::create());
  });
}

}  // namespace

void ItemBaseClasses::registerAll() {
  auto& reg = physics::ClassRegister::getInstance();
  enter<Box>(reg);
  enter<HockBase>(reg);
  enter<FluidBase>(reg);
}

}  // namespace mech
