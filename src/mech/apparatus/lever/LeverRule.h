#pragma once
// LeverRule: the lever: a stand that carries a steel beam pinned at its
// middle, ten invisible hooks under the beam, five each side of the pivot
// every 60 px (−300 … −60 and +60 … +300), and a balancing nut at each end.
// The lever shows no number: balance shows as the beam's tilt, the arms are
// read off the hook marks. An angle joint keeps the beam between its left
// end down 0.3 rad and its right end down 15°. The stand is a sensor, so
// nothing collides with it and the spring, joint and thruster tools pass it.
// The record keeps the nut places (`luomulX`, `luomurX`) and the beam's own
// record (`ruleData`); what hangs on the hooks hooks again by overlap.
//
// Stand coordinates: origin at the stand's centre, y down, px.

#include <array>
#include <memory>
#include <vector>

#include "interfaces/ISensor.h"
#include "mech/base/MechanicsBase.h"

namespace platform::phys {
class AngleJoint;
}

namespace mech {

class TopRule;
class LeverHook;
class LuoMu;
class PivotDamper;

class LeverRule : public MechanicsBase, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.leverRule::LeverRule";
  static constexpr const char* kAtlas = "LeverRule";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // The beam's pivot in stand coordinates, and the beam's tilt limits (rad,
  // clockwise positive: right end down).
  static constexpr double kPivotX = -2, kPivotY = -258.4;
  static constexpr double kTiltMin = -0.2617993877991494, kTiltMax = 0.3;  // −π / 12 and 0.3 rad
  // Where the hooks hang along the beam from its centre (px).
  static constexpr std::array<double, 10> kHookArms{-300, -240, -180, -120, -60, 60, 120, 180, 240, 300};
  static std::shared_ptr<LeverRule> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LeverRule"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  std::shared_ptr<platform::display::DisplayObject> skin;
  std::shared_ptr<TopRule> rule;
  // The ten hooks, left to right.
  std::vector<std::shared_ptr<LeverHook>> hookAry;
  std::shared_ptr<LuoMu> _luomul, _luomur;

  // The beam's tilt (rad, clockwise positive).
  double tilt() const;
  const std::shared_ptr<platform::phys::AngleJoint>& tiltLimit() const { return tiltLimit_; }
  const std::shared_ptr<PivotDamper>& damper() const { return damper_; }

  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  void init() override;
  void update() override;
  Value getData() override;
  // The base restore (stand and parts built again), then the nuts from
  // `luomulX`/`luomurX` (clamped to their ranges) and the beam's pose and
  // motion from `ruleData`, when it is an object.
  void setData(const Value& record) override;

 protected:
  LeverRule();

 private:
  std::shared_ptr<platform::phys::AngleJoint> tiltLimit_;
  std::shared_ptr<PivotDamper> damper_;
};

}  // namespace mech
