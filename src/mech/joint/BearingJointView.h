#pragma once
// BearingJointView: the selectable marker of a bearing (a soft pin), turning
// with its second body, with a motor: while on, with a speed (rev/min) and a
// torque factor not 0, each world step (never while paused) it turns the
// second body forwards and the first backwards towards the target speed,
// about the bearing, with the full angular impulse (one metre's units ×
// torque at a 3000 px lever, g·px²/s) while a whole target speed away,
// proportionally less when closer, and never past the target speed.
// Rebuilt through "createBearingJointCommand".

#include "interfaces/IMotorJoint.h"
#include "mech/joint/JointView.h"
#include "mech/model/MechConst.h"

namespace mech {

class BearingJointView : public JointView, public interfaces::IMotorJoint {
 public:
  static constexpr const char* kClassName = JointView::BEARING_VIEW;
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::BearingMechanicPopup";
  // Units in one metre: the motor's impulse per unit of torque factor.
  static constexpr double PIXELS_PER_METRE = MechConst::QX_WORLD_GRAVITY_PER_N;
  // The lever (px) at which that impulse gives the motor's torque.
  static constexpr double LEVER = 3000;
  // The popup's ranges, to which a restored record is kept: rev/min, factor.
  static constexpr double MAX_SPEED = 300;
  static constexpr double MAX_TORQUE = 20;

  static std::shared_ptr<BearingJointView> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BearingJointView"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  bool openMotor() const override { return openMotor_; }
  void setOpenMotor(bool on) override { openMotor_ = on; }
  // Target speed in revolutions per minute.
  double motorSpeed() const override { return motorSpeed_; }
  void setMotorSpeed(double v) override { motorSpeed_ = v; }
  // Torque factor.
  double motorTorque() const override { return motorTorque_; }
  void setMotorTorque(double v) override { motorTorque_ = v; }
  void reverseDirection() override { isreverse_ *= -1; }
  int getDirection() const override { return isreverse_; }

  void update() override;
  Value getData() override;

 protected:
  BearingJointView();
  std::string restoreCommand() const override;
  void afterRestore(const Value& record) override;
  void createVo() override;
  void driveMotor();
  // The angular impulse per step at full drive (g·px²/s).
  double fullAngularImpulse() const;

 private:
  bool openMotor_ = false;
  int isreverse_ = 1;
  double motorSpeed_ = 15;
  double motorTorque_ = 1;
};

}  // namespace mech
