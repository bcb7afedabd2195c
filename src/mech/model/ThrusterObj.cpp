/*
 * Pins a push to a body and keeps a sensor view in step with it. Creation places the sensor and
 * settles its angle; update then carries the sensor along with the body or, while a tool holds it,
 * waits and takes over its new place on release. The force is worked out from the direction kept
 * this way. Destroying cuts the links between thruster, view and body.
 */
#include "mech/model/ThrusterObj.h"

#include "mech/base/MechanicsBase.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

namespace {
constexpr double kPi = 3.141592653589793;

// A zero vector stays zero instead of being divided by its length, as when the anchor lies on the
// centre of mass.
Vec2 unit(Vec2 v) {
  const double l = v.length();
  return l > 0 ? v / l : Vec2{};
}

// Null for a null body and for one whose view is not a MechanicsBase.
std::shared_ptr<MechanicsBase> holderOf(const ThrusterObj::BodyPtr& body) {
  return body ? std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body)) : nullptr;
}
}  // namespace

std::shared_ptr<ThrusterObj> ThrusterObj::create(const BodyPtr& body, Vec2 anchor, bool follow,
                                                 double forceValue, double offsetRota) {
  if (!body) return nullptr;
  auto t = std::shared_ptr<ThrusterObj>(new ThrusterObj());
  t->body_ = body;
  t->anchor = anchor;
  t->follow_ = follow;
  t->forceValue = forceValue;
  t->offsetRota = offsetRota;
  // Not done in the constructor: build calls shared_from_this, which needs a shared_ptr to own the
  // object already.
  t->build();
  return t;
}

void ThrusterObj::install() {
  ThrusterVO::registerAlias();
  MechanicsBase::setThrusterMaker([](const BodyPtr& body, const platform::core::Value& record) {
    auto vo = ThrusterVO::fromValue(record);
    if (!vo) return std::shared_ptr<IThrusterObj>();
    return std::static_pointer_cast<IThrusterObj>(
        create(body, vo->anchor, vo->follow, vo->forceValue, vo->offsetRota));
  });
}

void ThrusterObj::build() {
  const Vec2 point = body_->localPointToWorld(anchor);
  force = unit(body_->worldCOM() - point);

  view_ = ThrusterSensor::create();
  view_->setThrusterVO(shared_from_this());
  BodyUtil::addBody(view_, point.x, point.y, false);
  if (!view_->body()) {
    // No bench took the sensor: build its body here so the thruster still works.
    view_->setX(point.x);
    view_->setY(point.y);
    view_->init();
  }
  auto sensor = thrusterBody();
  const Vec2 at = sensor ? sensor->position() : point;
  // The anchor is taken again from where the sensor's body really stands, so later updates do not
  // shift it.
  anchor = body_->worldPointToLocal(at);
  view_->setX(at.x);
  view_->setY(at.y);

  // NaN marks a new thruster. For an unrotated body with the anchor right of its centre, theta is
  // 0, the sensor turns to -π and pushes left, and offsetRota becomes π.
  if (std::isnan(offsetRota)) {
    const Vec2 out = at - body_->worldCOM();
    const double theta = std::atan2(out.y, out.x);
    const double rotation = theta - kPi + body_->rotation();
    view_->setRotation(rotation);
    if (sensor) sensor->setRotation(rotation);
    offsetRota = body_->rotation() - rotation;
  }
  update();
  // A push that does not follow keeps its world direction, so it is read once here, after update
  // has set the sensor's angle.
  if (!follow_ && (sensor = thrusterBody())) force = unitAt(sensor->rotation());
}

ThrusterObj::BodyPtr ThrusterObj::thrusterBody() const { return view_ ? view_->body() : nullptr; }

void ThrusterObj::update() {
  auto sensor = thrusterBody();
  if (!body_ || !sensor) return;
  // The move and rotation tools lock the bodies they hold.
  const bool held = !sensor->allowMovement();
  // Entered only when a hold starts or ends; held_ is the state seen by the previous update.
  if (held != held_) {
    if (held) {
      holdStartRotation_ = sensor->rotation();
    } else {
      // Let go outside the body, the thruster is removed and destroyed. The return must come at
      // once, because the body and view are gone by then.
      if (!body_->contains(sensor->position())) {
        removeFromHolder();
        return;
      }
      anchor = body_->worldPointToLocal(sensor->position());
      if (follow_) {
        offsetRota = body_->rotation() - sensor->rotation();
      } else {
        // The stored term is minus the world angle: a sensor turned from 1 to 1.5 while held takes
        // offsetRota from -1 to -1.5.
        offsetRota -= sensor->rotation() - holdStartRotation_;
        force = unitAt(sensor->rotation());
      }
    }
    held_ = held;
  }
  if (held_) return;  // the tool places the sensor
  sensor->setPosition(body_->localPointToWorld(anchor));
  // With the body at 1 and offsetRota 0.25, a following sensor stands at 0.75; one that does not
  // follow stands at -0.25 however the body turns.
  sensor->setRotation(follow_ ? body_->rotation() - offsetRota : -offsetRota);
}

Vec2 ThrusterObj::getForce() {
  auto sensor = thrusterBody();
  // The sensor is asked as well as held_, since held_ changes only in update and a hold may have
  // begun after it.
  if (!body_ || held_ || (sensor && !sensor->allowMovement())) return {};
  if (follow_) {
    if (!sensor) return {};
    force = unitAt(sensor->rotation()) * forceValue;
    return force;
  }
  return force * forceValue;
}

Vec2 ThrusterObj::thrusterPosition() const {
  if (auto sensor = thrusterBody()) return sensor->position();
  return body_ ? body_->localPointToWorld(anchor) : Vec2{};
}

platform::core::Value ThrusterObj::vo() const {
  ThrusterVO out;
  // Worked out from the sensor's present place, so a record taken in the middle of a drag holds
  // the dragged position.
  out.anchor = body_ ? body_->worldPointToLocal(thrusterPosition()) : anchor;
  out.follow = follow_;
  out.forceValue = forceValue;
  out.offsetRota = offsetRota;
  return out.toValue();
}

void ThrusterObj::setFollow(bool on) {
  if (on == follow_) return;
  const double rotation = body_ ? body_->rotation() : 0;
  // Example: body at 0.5, offsetRota -1, sensor at 1. Switching on gives -0.5, and 0.5 - (-0.5) is
  // 1 again.
  offsetRota += on ? rotation : -rotation;
  follow_ = on;
}

void ThrusterObj::moveToBody(const BodyPtr& target) {
  // Keeps the thruster alive while it is in neither holder's list.
  auto self = shared_from_this();
  auto to = holderOf(target);
  if (!to || target == body_) return;
  if (auto from = holderOf(body_)) {
    // Out of the old list without destroying it.
    auto list = from->getThruster().value_or(std::vector<std::shared_ptr<IThrusterObj>>{});
    from->clearThruster();
    for (auto& t : list)
      if (t != self) from->addThruster(t);
  }
  body_ = target;
  to->addThruster(self);
}

void ThrusterObj::removeFromHolder() {
  auto self = shared_from_this();
  if (auto holder = holderOf(body_)) {
    const auto& list = holder->getThruster();
    // Goes through the holder when its list has this thruster, so that the entry disappears too;
    // otherwise the thruster destroys itself directly.
    if (list && std::find(list->begin(), list->end(), self) != list->end()) {
      holder->removeThruster(self);  // destroys it
      return;
    }
  }
  destory();
}

void ThrusterObj::destory() {
  if (view_) {
    auto sensor = view_;
    // Emptied before the sensor is taken down, so a repeated or nested call skips this block.
    view_.reset();
    sensor->setThrusterVO(nullptr);
    // The bench takes the sensor's shell off without an undo step.
    sensor->deleteFromFramework("saveNone");
    if (sensor->parent()) sensor->removeFromParent();
    sensor->destory();
  }
  body_.reset();
}

}  // namespace mech
