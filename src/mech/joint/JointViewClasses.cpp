/*
 * Enters the five concrete joint views in the class registry under the Apparatus role, with EABase
 * as their base; a new kind of joint view belongs in this list too.
 */
#include "mech/joint/JointViewClasses.h"

#include "experimentalApparatus/EABase.h"
#include "mech/joint/BearingJointView.h"
#include "mech/joint/GearJointView.h"
#include "mech/joint/RopeJointView.h"
#include "mech/joint/SpringJointView.h"
#include "mech/joint/WeldJointVIew.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

void JointViewClasses::registerAll() {
  physics::ClassRegister::getInstance()
      .addCreatables<experimentalApparatus::EABase, WeldJointVIew, RopeJointView, BearingJointView,
                     GearJointView, SpringJointView>(physics::ClassRole::Apparatus);
}

}  // namespace mech
