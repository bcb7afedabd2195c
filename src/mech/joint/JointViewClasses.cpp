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
  reg.addCreatable<experimentalApparatus::EABase, T>(physics::ClassRole::Apparatus);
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
