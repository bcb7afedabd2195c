#pragma once
// "createRopeJointCommand": a rope link (rigid pin, anchors in body
// frames, the settings of jp.property copied on) with an invisible view.

#include "mech/command/joint/CreateJointCommand.h"

namespace mech {

class CreateRopeJointCommand : public CreateJointCommand {
 protected:
  std::shared_ptr<platform::phys::Constraint> makeJoint(CreateJointVO& vo, const JointProVO& jp) override;
  std::string viewClassName() const override;
};

}  // namespace mech
