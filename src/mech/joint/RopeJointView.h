#pragma once
// RopeJointView: the hidden marker (radius 10) of one rope link's pin;
// rebuilt through "createRopeJointCommand", putting the rope-connect filter
// back on the end bodies that are not links. After a move it re-binds only
// when it was moved by itself, or when one end is on the world body.

#include "interfaces/IRopeDiyJoint.h"
#include "mech/joint/JointView.h"

namespace mech {

class RopeJointView : public JointView, public interfaces::IRopeDiyJoint {
 public:
  static constexpr const char* kClassName = JointView::ROPE_VIEW;
  static std::shared_ptr<RopeJointView> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RopeJointView"; }
  void init() override;

 protected:
  RopeJointView();
  std::string restoreCommand() const override;
  bool turnsWithBody2() const override { return false; }
  void beforeRestore(CreateJointVO& vo) override;
  void onBodyState(int state) override;

 private:
  bool movedAlone_ = false;  // between the move tool's "begin" and "end"
  bool listening_ = false;
};

}  // namespace mech
