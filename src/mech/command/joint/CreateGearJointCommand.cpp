/*
 * Wraps the inherited run() so that a newly made pin also links its view and the gear to each
 * other.
 */
#include "mech/command/joint/CreateGearJointCommand.h"

#include "mech/base/MechanicsBase.h"
#include "mech/joint/ICenterJointHolder.h"
#include "mech/joint/JointView.h"
#include "platform/phys/Constraint.h"

namespace mech {

void CreateGearJointCommand::execute(const platform::mvc::Notification& note) {
  auto vo = note.getBody().object<CreateJointVO>();
  if (!vo) return;
  // Taken out before the wipe below, because run() copies the request onto the new view and that
  // copy is made from the emptied userData.
  auto gear = vo->userData.gear;
  const bool fresh = !vo->jointView;
  vo->userData = {};
  run(*vo);
  // A refusal leaves the joint null and a view class that can't be created leaves the view null,
  // so both are checked before linking.
  if (!fresh || !gear || !vo->userData.joint || !vo->jointView) return;
  if (auto* holder = dynamic_cast<ICenterJointHolder*>(gear.get())) holder->setCenterJoint(vo->jointView);
  vo->jointView->setDefineDeleteTarget(gear);
}

std::shared_ptr<platform::phys::Constraint> CreateGearJointCommand::makeJoint(CreateJointVO&,
                                                                              const JointProVO& jp) {
  if (!eitherDynamic(jp)) return nullptr;
  auto pin = basePivot(jp);
  pin->stiff = true;
  return pin;
}

std::string CreateGearJointCommand::viewClassName() const { return JointView::GEAR_VIEW; }

}  // namespace mech
