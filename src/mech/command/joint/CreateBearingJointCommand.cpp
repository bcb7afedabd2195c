/*
 * Fills in the steps that CreateJointCommand leaves to its subclasses: the constraint, the view's
 * class name and the view's preparation. The pivot is built only after the dynamic check passes;
 * otherwise the result is null.
 */
#include "mech/command/joint/CreateBearingJointCommand.h"

#include "mech/joint/JointView.h"

namespace mech {

std::shared_ptr<platform::phys::Constraint> CreateBearingJointCommand::makeJoint(CreateJointVO&,
                                                                                 const JointProVO& jp) {
  if (!eitherDynamic(jp)) return nullptr;
  return basePivot(jp);
}

std::string CreateBearingJointCommand::viewClassName() const { return JointView::BEARING_VIEW; }

void CreateBearingJointCommand::prepareView(JointView& view) { view.setJointViewCanSelect(true); }

}  // namespace mech
