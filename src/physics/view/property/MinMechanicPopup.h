#pragma once
// MinMechanicPopup: the property popup of a mechanics apparatus whose own
// popup class is not in the class registry, as the shell knows it. The
// mechanics module registers the popup under this name (a mechanics popup
// with no rows: Reset, Copy, Delete); the bench mediator makes one per popup
// class name and shows it in a callout on the apparatus.

namespace physics {

class MinMechanicPopup {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::MinMechanicPopup";

  virtual ~MinMechanicPopup() = default;
  // What Delete does: the apparatus leaves the bench with an undo snapshot.
  virtual void deleteApparatus() = 0;
  // What Reset does: the body takes the material values it was built with.
  virtual void resetApparatus() = 0;
};

}  // namespace physics
