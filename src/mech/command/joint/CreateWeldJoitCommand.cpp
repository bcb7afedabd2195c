/*
 * Supplies the weld joint and its view name to the inherited run(), and makes a new view
 * selectable before it is bound.
 */
#include "mech/command/joint/CreateWeldJoitCommand.h"

#include "mech/joint/JointUtil.h"
#include "mech/joint/JointView.h"
#include "platform/phys/WeldJoint.h"

namespace mech {

std::shared_ptr<platform::phys::Constraint> CreateWeldJoitCommand::makeJoint(CreateJointVO&,
                                                                             const JointProVO& jp) {
  // There is no eitherDynamic check as in the gear kind, so two static bodies don't cause a
  // refusal.
  return JointUtil::createWeldJoint(jp.body1, jp.body2, jp.anchor1.value_or(platform::phys::Vec2{}),
                                    jp.anchor2.value_or(platform::phys::Vec2{}));
}

std::string CreateWeldJoitCommand::viewClassName() const { return JointView::WELD_VIEW; }

void CreateWeldJoitCommand::prepareView(JointView& view) { view.setJointViewCanSelect(true); }

}  // namespace mech
