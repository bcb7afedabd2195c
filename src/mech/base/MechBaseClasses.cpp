#include "mech/base/MechBaseClasses.h"

#include "mech/base/MechanicsBase.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

void MechBaseClasses::registerAll() {
  auto& reg = physics::ClassRegister::getInstance();
  if (reg.has(physics::ClassRole::Apparatus, MechanicsBase::kClassName)) return;
  reg.add<experimentalApparatus::EABase>(physics::ClassRole::Apparatus, MechanicsBase::kClassName, [] {
    return std::static_pointer_cast<experimentalApparatus::EABase>(MechanicsBase::create());
  });
}

}  // namespace mech
