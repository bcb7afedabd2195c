#pragma once
// IMotorJoint: the bearing joint view, as its popup edits it (speed and
// torque sliders, the direction switch, Reset).

namespace interfaces {

class IMotorJoint {
 public:
  virtual ~IMotorJoint() = default;
  // Whether the motor drives the bearing.
  virtual bool openMotor() const = 0;
  virtual void setOpenMotor(bool on) = 0;
  // The motor's target speed (revolutions per minute; the popup offers 0-300)
  // and its torque factor (per unit, an angular impulse of 204.08 × 3000
  // g·px²/s a step at full drive; 0-20).
  virtual double motorSpeed() const = 0;
  virtual void setMotorSpeed(double v) = 0;
  virtual double motorTorque() const = 0;
  virtual void setMotorTorque(double v) = 0;
  // Flips the direction of turning.
  virtual void reverseDirection() = 0;
  // 1 or -1.
  virtual int getDirection() const = 0;
};

}  // namespace interfaces
