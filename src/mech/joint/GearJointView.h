#pragma once
// GearJointView: the centre marker of a drawn gear (a second "Bearing" over
// the bearing's own), a bearing that the move and slice tools leave alone.
// Restored like a bearing (soft pin).

#include "mech/joint/BearingJointView.h"

namespace mech {

class GearJointView : public BearingJointView {
 public:
  static constexpr const char* kClassName = JointView::GEAR_VIEW;
  static std::shared_ptr<GearJointView> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GearJointView"; }

 protected:
  GearJointView();
};

}  // namespace mech
