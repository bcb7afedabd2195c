/*
 * Keeps a sensor body on a joint's second anchor, and turns the joint into a saved record and
 * back. bindJoint(), init(), update() and getData() all go through followJoint(), which takes
 * bodies and anchors from jointEnds(). A body-state event can lead to rebindUnderView(), which
 * ties a pin to what lies under the view. setData() doesn't build the joint itself but sends a
 * request through PhysicsFacade.
 */
#include "mech/joint/JointView.h"

#include "mech/MechEngine.h"
#include "mech/base/MechObjVO.h"
#include "mech/event/BodyEvent.h"
#include "mech/joint/ElasticConstraint.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "physics/PhysicsFacade.h"
#include "platform/phys/Body.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

using platform::core::Value;
using platform::phys::Body;
using platform::phys::Vec2;

JointView::JointView() = default;

void JointView::bindJoint(const std::shared_ptr<platform::phys::Constraint>& j) {
  joint = j;
  // shared_from_this() needs a view already owned by a shared_ptr, so binding cannot happen in a
  // constructor.
  if (j) j->userData().view = std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this());
  followJoint();
}

bool JointView::sensorEnabled() const {
  // Asking the first shape is enough as long as the shapes are switched together, as
  // setSensorEnabled() does.
  return _body && !_body->shapes().empty() && _body->shapes().front()->sensorEnabled();
}

void JointView::setSensorEnabled(bool on) {
  if (_body)
    for (auto& s : _body->shapes()) s->setSensorEnabled(on);
}

void JointView::init() {
  const bool built = _body != nullptr;
  MechanicsBase::init();
  // Only the call that gave the view its body goes on; a repeated init(), or one that made no
  // body, ends here.
  if (built || !_body) return;
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  _body->setType(platform::phys::BodyType::Kinematic);
  followJoint();
  // The flag is separate from the body, so a body built anew by a later init() doesn't add a
  // second listener.
  if (!listening_) {
    listening_ = true;
    // The listener is held by the view itself; a shared_ptr captured in it would keep the view
    // alive for good.
    std::weak_ptr<JointView> self = std::static_pointer_cast<JointView>(shared_from_this());
    addEventListener(BodyEvent::SET_BODY_STATE, [self](platform::display::Event& e) {
      auto view = self.lock();
      auto* state = dynamic_cast<BodyEvent*>(&e);
      if (view && state) view->onBodyState(state->state);
    });
  }
}

std::optional<JointView::Ends> JointView::jointEnds() const {
  if (!joint) return std::nullopt;
  auto worldBody = [&](const std::shared_ptr<Body>& b) -> std::shared_ptr<Body> {
    if (b) return b;
    auto& engine = MechEngine::getInstance();
    // Before the engine is initialised there is no static body to offer, and jointEnds() then
    // returns nothing.
    return engine.initialised() ? engine.space().staticBody() : nullptr;
  };
  const auto& bodies = joint->bodies();
  Ends ends;
  ends.body1 = worldBody(bodies.size() > 0 ? bodies[0] : nullptr);
  ends.body2 = worldBody(bodies.size() > 1 ? bodies[1] : nullptr);
  if (auto* pin = dynamic_cast<platform::phys::PivotJoint*>(joint.get())) {
    ends.anchor1 = pin->anchor1;
    ends.anchor2 = pin->anchor2;
  } else if (auto* elastic = dynamic_cast<ElasticConstraint*>(joint.get())) {
    ends.anchor1 = elastic->anchor1;
    ends.anchor2 = elastic->anchor2;
  } else {
    return std::nullopt;
  }
  if (!ends.body1 || !ends.body2) return std::nullopt;
  return ends;
}

void JointView::update() {
  MechanicsBase::update();
  followJoint();
}

void JointView::followJoint() {
  if (!_body) return;
  auto ends = jointEnds();
  if (!ends) return;
  // With body2 unrotated at (100, 50) and anchor2 (10, 0), the view goes to (110, 50). The
  // movement test guards the position only; the turn below is still applied.
  if (_body->allowMovement()) _body->setPosition(ends->body2->localPointToWorld(ends->anchor2));
  if (turnsWithBody2()) _body->setRotation(ends->body2->rotation());
}

void JointView::onBodyState(int state) {
  // The state is a set of bits, so a change that carries others beside ALLOW_MOVE also rebinds.
  if (state & BodyEvent::ALLOW_MOVE) rebindUnderView();
}

void JointView::rebindUnderView() {
  // An elastic joint fails this cast, so for it nothing is rebound or deleted here.
  auto* pin = dynamic_cast<platform::phys::PivotJoint*>(joint.get());
  if (!pin || !_body) return;
  if (!JointUtil::updateJointUnderPoint(*pin, _body->position())) deleteFromFramework("saveNone");
}

Value JointView::getData() {
  // Stand on the joint first: a view saved right after it was made (the
  // bench's snapshot of the addition) has not followed its joint yet.
  followJoint();
  Value record = MechanicsBase::getData();
  const Vec2 at = _body ? _body->position() : Vec2{x(), y()};
  record["vec2"] = vec2ToValue(at);
  auto id = [&](const std::shared_ptr<Body>& b) {
    auto viewId = b ? BodyUtil::getViewID(b) : std::nullopt;
    return viewId ? Value(*viewId) : Value::null();
  };
  auto ends = jointEnds();
  record["body1ID"] = ends ? id(ends->body1) : Value::null();
  record["body2ID"] = ends ? id(ends->body2) : Value::null();
  return record;
}

void JointView::setData(const Value& record) {
  // The base goes first because the view's body must exist before the joint can be asked for.
  MechanicsBase::setData(record);
  if (!_body) return;  // a record the base refused
  auto point = vec2FromValue(record["vec2"]);
  if (!point) return;
  auto b1 = BodyUtil::getBodyFromID(record["body1ID"]);
  auto b2 = BodyUtil::getBodyFromID(record["body2ID"]);
  if (!b1 || !b2) return;  // a body gone: the view stays without a joint
  auto self = std::static_pointer_cast<JointView>(shared_from_this());
  auto vo = std::make_shared<CreateJointVO>(self, *point);
  // One saved world point yields both anchors, so the two bodies must already stand in their
  // restored places, or the joint would tie the wrong spots.
  vo->jp = JointProVO(b1, b2, b1->worldPointToLocal(*point), b2->worldPointToLocal(*point));
  // This hook can still alter the request; afterRestore() runs once the send has returned.
  beforeRestore(*vo);
  physics::PhysicsFacade::getInstance().sendNotification(restoreCommand(), platform::core::Body(vo));
  afterRestore(record);
}

void JointView::destory() {
  if (joint) {
    // A joint that is in no world has nothing to be removed from.
    if (auto* w = joint->world()) w->removeConstraint(joint);
  }
  MechanicsBase::destory();
}

}  // namespace mech
