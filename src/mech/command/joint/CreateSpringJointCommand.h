#pragma once
// "createSpringJointCommand": the app's own spring between the anchors
// of jp, given as world points; rest length their distance; frequency 1 and
// damping 0.2 unless jp.property gives settings, which are copied on.

#include "mech/command/joint/CreateJointCommand.h"

namespace mech {

class CreateSpringJointCommand : public CreateJointCommand {
 public:
  static constexpr double DEFAULT_FREQUENCY = 1;
  static constexpr double DEFAULT_DAMPING = 0.2;

 protected:
  std::shared_ptr<platform::phys::Constraint> makeJoint(CreateJointVO& vo, const JointProVO& jp) override;
  std::string viewClassName() const override;
};

}  // namespace mech
