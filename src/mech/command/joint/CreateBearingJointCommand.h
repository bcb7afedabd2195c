#pragma once
// "createBearingJointCommand": a soft pin (10^7 Hz) with a selectable
// bearing view; refused when neither body is dynamic (a tap on a wall).

#include "mech/command/joint/CreateJointCommand.h"

namespace mech {

class CreateBearingJointCommand : public CreateJointCommand {
 protected:
  std::shared_ptr<platform::phys::Constraint> makeJoint(CreateJointVO& vo, const JointProVO& jp) override;
  std::string viewClassName() const override;
  void prepareView(JointView& view) override;
};

}  // namespace mech
