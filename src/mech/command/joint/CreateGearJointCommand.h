#pragma once
// "creategearJointCommand": the rigid pin at a gear's centre with its
// gear centre view; the gear comes in userData.gear, gets the view as its
// centre joint and becomes the view's delete target. Refused when neither
// body is dynamic.

#include "mech/command/joint/CreateJointCommand.h"

namespace mech {

class CreateGearJointCommand : public CreateJointCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;

 protected:
  std::shared_ptr<platform::phys::Constraint> makeJoint(CreateJointVO& vo, const JointProVO& jp) override;
  std::string viewClassName() const override;
};

}  // namespace mech
