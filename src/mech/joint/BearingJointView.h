#pragma once
// BearingJointView: the selectable marker of a bearing (a soft pin), turning
// with its second body, with a motor: while on, with a speed (rev/min) and a
// torque factor not 0, each frame (also while paused) it drives the first
// body backwards and the second forwards towards the target speed, with the
// full impulse (204.08 × torque, g·px/s) while a whole target speed away and
// proportionally less when closer. Rebuilt through "createBearingJointCommand".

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
  static constexpr double LEVER = 3000;  // px added to the anchor's x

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

 private:
  bool openMotor_ = false;
  int isreverse_ = 1;
  double motorSpeed_ = 15;
  double motorTorque_ = 1;
};

}  // namespace mech
