#pragma once
// MechanicsSetView: the world settings panel of the header's settings button,
// standing in until the full panel with its rows is built. It keeps what its
// controls show: the force-analysis and air-friction switches and the gravity
// slider (m/s², 0..20 in steps of 0.1, starting at 9.8). Putting a value in a
// control that shows something else makes that control send its notification
// once more with the value it now shows, as a user change would.

#include "mech/model/MechConst.h"
#include "platform/display/Sprite.h"

namespace mech {

class MechanicsSetView : public platform::display::Sprite {
 public:
  static std::shared_ptr<MechanicsSetView> create();

  // Gravity in m/s²: snapped to 0.1 and kept to 0..20, then shown; sends
  // "set_gravity_command" with the shown value when it changed. Not a finite
  // number: nothing.
  void setGravityValue(double g);
  // Sends "enabledWorldDrag" with the new state when it changed.
  void setUseAirFriction(bool on);
  // Sends "enabelForceAnalysis" with the new state when it changed.
  void setUseForceAnalysis(bool on);

  double gravityValue() const { return gravity_; }
  bool useAirFriction() const { return airFriction_; }
  bool useForceAnalysis() const { return forceAnalysis_; }

  static constexpr double kGravityMax = 20;
  static constexpr double kGravityStep = 0.1;

 private:
  MechanicsSetView();
  double gravity_ = MechConst::EARTH_GRAVITY;
  bool airFriction_ = false;
  bool forceAnalysis_ = false;
};

}  // namespace mech
