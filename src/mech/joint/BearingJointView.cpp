#include "mech/joint/BearingJointView.h"

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/joint/JointViewArt.h"
#include "mech/model/MechStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::core::Value;
using platform::phys::Vec2;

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
  auto ends = jointEnds();
  if (!ends) return;
  const double s = motorSpeed_ / 60;  // rev/s
  const Vec2 impulse{0, PIXELS_PER_METRE * motorTorque_};
  // The anchor's numbers taken as a world point, 3000 px to the right.
  const Vec2 at{ends->anchor1.x + LEVER, ends->anchor1.y};
  auto share = [&](double target, double omega) {
    double e = (target - omega / (2 * std::numbers::pi)) / s;
    if (std::abs(e) > 1) e = e > 0 ? 1 : -1;
    return e;
  };
  auto& engine = MechEngine::getInstance();
  const bool body1IsWorld = engine.initialised() && ends->body1 == engine.space().staticBody();
  if (!body1IsWorld)
    ends->body1->applyImpulse(impulse * share(-s * isreverse_, ends->body1->angularVel()), at);
  ends->body2->applyImpulse(impulse * share(s * isreverse_, ends->body2->angularVel()), at);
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
  const double speed = record["speed"].toNumber(), torque = record["torque"].toNumber();
  if (std::isfinite(speed)) motorSpeed_ = speed;
  if (std::isfinite(torque)) motorTorque_ = torque;
}

}  // namespace mech
