#pragma once
// ThrusterObj: a constant push pinned to a point of a dynamic body. Its
// sensor view on the bench shows where and which way it pushes; while the
// world plays, the carrying apparatus applies getForce() as an impulse at
// the sensor every frame. A thruster lives in its apparatus's list and is
// saved inside its record as a ThrusterVO.

#include <cmath>
#include <memory>

#include "mech/base/IThrusterObj.h"
#include "mech/model/ThrusterVO.h"

namespace platform::phys {
class Body;
}

namespace mech {

class ThrusterSensor;

class ThrusterObj : public IThrusterObj, public std::enable_shared_from_this<ThrusterObj> {
 public:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;
  // 0.2 N as an impulse per step (N = forceValue × 0.294 / 1000).
  static constexpr double kDefaultForce = 680.2721088435375;

  // A new thruster (offsetRota NaN: its sensor points from the anchor toward
  // the body's centre of mass) or a restored one (offsetRota given). Its
  // sensor is put on the bench at once. Null without a body.
  static std::shared_ptr<ThrusterObj> create(const BodyPtr& body, platform::phys::Vec2 anchor,
                                             bool follow = true, double forceValue = kDefaultForce,
                                             double offsetRota = NAN);
  // Lets restored and copied apparatus make their thrusters (and the record alias).
  static void install();

  // IThrusterObj.
  void update() override;
  platform::phys::Vec2 getForce() override;
  platform::phys::Vec2 thrusterPosition() const override;
  platform::core::Value vo() const override;
  void destory() override;

  // Sets the thrust (impulse per step).
  void setForce(double value) { forceValue = value; }
  bool follow() const { return follow_; }
  // Keeps the sensor's world angle: switching on adds the body's rotation to
  // offsetRota, off subtracts it. force is left as it is.
  void setFollow(bool on);

  // Hands the thruster (not destroyed) from its holder to the item of `target`.
  void moveToBody(const BodyPtr& target);

  // The carrying body; null once destroyed.
  BodyPtr body() const { return body_; }
  const std::shared_ptr<ThrusterSensor>& view() const { return view_; }
  void setView(std::shared_ptr<ThrusterSensor> v) { view_ = std::move(v); }
  // The sensor's body: where the impulse acts.
  BodyPtr thrusterBody() const;

  // Attachment point in the carrying body's coordinates (px).
  platform::phys::Vec2 anchor;
  // Impulse per step (g·px/s).
  double forceValue = kDefaultForce;
  // Not following: the unit thrust direction in world coordinates;
  // following: the last getForce().
  platform::phys::Vec2 force;
  // Radians. Not following: minus the sensor's world angle; following: the
  // body's rotation minus it.
  double offsetRota = NAN;

 private:
  ThrusterObj() = default;
  void build();
  void removeFromHolder();
  static platform::phys::Vec2 unitAt(double angle) { return {std::cos(angle), std::sin(angle)}; }

  BodyPtr body_;
  bool follow_ = false;
  std::shared_ptr<ThrusterSensor> view_;
  bool held_ = false;
  double holdStartRotation_ = 0;
};

}  // namespace mech
