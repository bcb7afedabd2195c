/*
 * Makes the rope link for the inherited run(), which then binds it to a rope view.
 */
#include "mech/command/joint/CreateRopeJointCommand.h"

#include "mech/joint/JointUtil.h"
#include "mech/joint/JointView.h"
#include "platform/phys/PivotJoint.h"

namespace mech {

std::shared_ptr<platform::phys::Constraint> CreateRopeJointCommand::makeJoint(CreateJointVO&,
                                                                              const JointProVO& jp) {
  auto link = JointUtil::createRopeJoint(jp.body1, jp.body2, jp.anchor1.value_or(platform::phys::Vec2{}),
                                         jp.anchor2.value_or(platform::phys::Vec2{}));
  // Done after creation so that the request's settings win over those createRopeJoint gave; a
  // property that is not an object changes nothing.
  copyProperty(*link, jp.property);
  return link;
}

std::string CreateRopeJointCommand::viewClassName() const { return JointView::ROPE_VIEW; }

}  // namespace mech
