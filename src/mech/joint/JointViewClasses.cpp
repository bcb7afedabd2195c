#include "mech/joint/JointViewClasses.h"

#include "experimentalApparatus/EABase.h"
#include "mech/joint/BearingJointView.h"
#include "mech/joint/GearJointView.h"
#include "mech/joint/RopeJointView.h"
#include "mech/joint/SpringJointView.h"
#include "mech/joint/WeldJointVIew.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

namespace {
template <class T>
void add() {
  auto& reg = physics::ClassRegister::getInstance();
  if (reg.has(physics::ClassRole::Apparatus, T::kClassName)) return;
  reg.add<experimentalApparatus::EABase>(physics::ClassRole::Apparatus, T::kClassName, [] {
    return std::static_pointer_cast<experimentalApparatus::EABase>(T::create());
  });
}
}  // namespace

void JointViewClasses::registerAll() {
  add<WeldJointVIew>();
  add<RopeJointView>();
  add<BearingJointView>();
  add<GearJointView>();
  add<SpringJointView>();
}

}  // namespace mech
