#include "mech/joint/BearingJointView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/joint/JointViewArt.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::core::Value;

std::shared_ptr<BearingJointView> BearingJointView::create() {
  return std::shared_ptr<BearingJointView>(new BearingJointView());
}

BearingJointView::BearingJointView() {
  _radius = JointViewArt::addCentred(*this, JointViewArt::BEARING);
  setJointViewCanSelect(true);
}

std::string BearingJointView::restoreCommand() const { return MechStr::CREATE_BEARING_JOINT_COMMAND; }

void BearingJointView::createVo() {
  // The popup's reset: speed 0, torque 1.
  _originalVo = std::make_shared<BodyOriginalVO>();
  _originalVo->rate = 0;
  _originalVo->radio = 1;
}

void BearingJointView::update() {
  JointView::update();
  driveMotor();
}

void BearingJointView::driveMotor() {
  if (!openMotor_ || motorSpeed_ == 0 || motorTorque_ == 0) return;
  auto& engine = MechEngine::getInstance();
  // A motor is part of the simulation: it stands still with the world.
  if (!engine.initialised() || !engine.play()) return;
  auto ends = jointEnds();
  if (!ends) return;
  const double s = motorSpeed_ / 60;  // rev/s
  const double full = fullAngularImpulse();
  // Towards the target spin: the full push while a whole target speed away,
  // proportionally less when closer, and never past the target, so that a
  // light body (a gear) settles at the set rate instead of overshooting it.
  auto drive = [&](platform::phys::Body& body, double targetRevPerS) {
    const double inertia = body.inertia();
    if (!body.isDynamic() || !std::isfinite(inertia)) return;
    const double omega = body.angularVel();
    double e = (targetRevPerS - omega / (2 * std::numbers::pi)) / std::abs(s);
    if (std::abs(e) > 1) e = e > 0 ? 1 : -1;
    double impulse = full * e;
    const double toTarget = inertia * (2 * std::numbers::pi * targetRevPerS - omega);
    if (std::abs(impulse) > std::abs(toTarget)) impulse = toTarget;
    body.applyAngularImpulse(impulse);
  };
  const bool body1IsWorld = ends->body1 == engine.space().staticBody();
  if (!body1IsWorld) drive(*ends->body1, -s * isreverse_);
  drive(*ends->body2, s * isreverse_);
}

double BearingJointView::fullAngularImpulse() const {
  return MechConst::QX_WORLD_GRAVITY_PER_N * motorTorque_ * LEVER;
}

Value BearingJointView::getData() {
  Value record = JointView::getData();
  record["openMoter"] = openMotor_;
  if (openMotor_) {
    record["isreverse"] = isreverse_;
    record["speed"] = motorSpeed_;
    record["torque"] = motorTorque_;
  }
  return record;
}

void BearingJointView::afterRestore(const Value& record) {
  const Value& open = record["openMoter"];
  openMotor_ = open.isBool() && open.toBool();
  if (!openMotor_) return;
  const double dir = record["isreverse"].toNumber();
  if (dir == 1 || dir == -1) isreverse_ = int(dir);
  // Kept to what the popup offers: a file's speed of millions would spin a
  // body up without end, a negative one would turn the motor's sense.
  const double speed = record["speed"].toNumber(), torque = record["torque"].toNumber();
  if (std::isfinite(speed)) motorSpeed_ = std::clamp(speed, 0.0, MAX_SPEED);
  if (std::isfinite(torque)) motorTorque_ = std::clamp(torque, 0.0, MAX_TORQUE);
}

}  // namespace mech
