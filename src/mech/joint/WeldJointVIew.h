#pragma once
// WeldJointVIew: the selectable marker of a weld ("Fixed.png" of the atlas
// "joint"), turning with the weld's second body; rebuilt through
// "createWeldJointCommand".

#include "mech/joint/JointView.h"

namespace mech {

class WeldJointVIew : public JointView {
 public:
  static constexpr const char* kClassName = JointView::WELD_VIEW;
  static std::shared_ptr<WeldJointVIew> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WeldJointVIew"; }

 protected:
  WeldJointVIew();
  std::string restoreCommand() const override;
};

}  // namespace mech
