#pragma once
// "createWeldJointCommand": a weld (anchors in body frames, the relative
// turn held) with a selectable weld view, whatever the bodies' kinds.

#include "mech/command/joint/CreateJointCommand.h"

namespace mech {

class CreateWeldJoitCommand : public CreateJointCommand {
 protected:
  std::shared_ptr<platform::phys::Constraint> makeJoint(CreateJointVO& vo, const JointProVO& jp) override;
  std::string viewClassName() const override;
  void prepareView(JointView& view) override;
};

}  // namespace mech
