#pragma once
// ICenterJointHolder: a body with a joint view at its centre (the drawn
// gear): the gear command hands it the bearing view it made there.

#include <memory>

namespace mech {

class JointView;

class ICenterJointHolder {
 public:
  virtual ~ICenterJointHolder() = default;
  virtual void setCenterJoint(const std::shared_ptr<JointView>& view) = 0;
};

}  // namespace mech
