/*
 * Makes engine joints with shared settings, and finds the bodies that a joint placed at a point
 * should tie. A factory creates the joint, sets its fields and hands it to added(), which enters
 * it in MechEngine's space. Pivot, rope and weld factories take anchors already in body frames;
 * the others take world points and convert them with toLocal(), so the bodies must stand in their
 * final pose at the call. The point lookup fills a JointProVO, which rebindUnderPoint() writes
 * onto an existing joint.
 */
#include "mech/joint/JointUtil.h"

#include <cfloat>
#include <cmath>

#include "interfaces/ISensor.h"
#include "mech/MechEngine.h"
#include "mech/joint/QXRubberJoint.h"
#include "mech/util/BodyUtil.h"
#include "platform/display/DisplayObject.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

using namespace platform::phys;

namespace {

template <class J>
std::shared_ptr<J> added(std::shared_ptr<J> joint) {
  // A null joint is handed back as it came, without asking for the engine.
  if (joint) MechEngine::getInstance().space().addConstraint(joint);
  return joint;
}

// Without a body the point passes through unchanged, so the anchor stays in world coordinates.
Vec2 toLocal(const JointUtil::BodyPtr& body, Vec2 p) { return body ? body->worldPointToLocal(p) : p; }

}  // namespace

std::shared_ptr<PivotJoint> JointUtil::createPivotJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                        Vec2 anchor1, Vec2 anchor2) {
  auto joint = PivotJoint::create(body1, body2, anchor1, anchor2);
  joint->stiff = true;
  joint->setIgnore(true);
  joint->damping = 0;
  joint->frequency = PIVOT_FREQUENCY;
  return added(joint);
}

std::shared_ptr<PivotJoint> JointUtil::createRopeJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                       Vec2 anchor1, Vec2 anchor2) {
  auto joint = PivotJoint::create(body1, body2, anchor1, anchor2);
  // A chain of 3.5 g links on exactly solved pins gains energy from its own
  // corrections (a falling rope ends in a spinning knot); a 60 Hz pin,
  // critically damped, stretches less than a px and lets it hang and swing.
  joint->stiff = false;
  joint->frequency = ROPE_FREQUENCY;
  joint->damping = 1;
  joint->setIgnore(true);
  return added(joint);
}

std::shared_ptr<WeldJoint> JointUtil::createWeldJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                      Vec2 anchor1, Vec2 anchor2) {
  // The phase is body2's turn less body1's, a missing body counting as 0: turns of 0.5 and 0.8 rad
  // give 0.3, the angle the weld then holds.
  const double phase = (body2 ? body2->rotation() : 0) - (body1 ? body1->rotation() : 0);
  auto joint = WeldJoint::create(body1, body2, anchor1, anchor2, phase);
  joint->maxForce = DBL_MAX;
  joint->setIgnore(true);
  joint->stiff = true;
  return added(joint);
}

std::shared_ptr<LineJoint> JointUtil::createLineJoint(const BodyPtr& body1, const BodyPtr& body2, Vec2 p1,
                                                      Vec2 p2, Vec2 direction, double jointMin,
                                                      double jointMax) {
  // The two points are converted here but the direction is not: it must already be in body1's
  // frame.
  auto joint =
      LineJoint::create(body1, body2, toLocal(body1, p1), toLocal(body2, p2), direction, jointMin, jointMax);
  joint->stiff = true;
  joint->setIgnore(true);
  joint->damping = 0;
  return added(joint);
}

std::shared_ptr<DistanceJoint> JointUtil::createDistanceJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                              Vec2 p1, Vec2 p2, double jointMin,
                                                              double jointMax) {
  return added(
      DistanceJoint::create(body1, body2, toLocal(body1, p1), toLocal(body2, p2), jointMin, jointMax));
}

std::shared_ptr<PulleyJoint> JointUtil::createPulleyJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                          const BodyPtr& body3, const BodyPtr& body4, Vec2 p1,
                                                          Vec2 p2, Vec2 p3, Vec2 p4, double jointMin,
                                                          double jointMax) {
  // Bodies and points pair up by position, so each point has to be converted by the body in the
  // same slot.
  auto joint =
      PulleyJoint::create({body1, body2, body3, body4},
                          {toLocal(body1, p1), toLocal(body2, p2), toLocal(body3, p3), toLocal(body4, p4)},
                          jointMin, jointMax, 1);
  joint->stiff = true;
  joint->setIgnore(true);
  joint->damping = 0;
  return added(joint);
}

int JointUtil::restLength(Vec2 p1, Vec2 p2, double len) {
  // A len of 0 or less stands for "measure it". Points 3 px apart across and 5 px down lie 5.83 px
  // apart and give 5; a given len of 120.9 gives 120. Points less than 1 px apart give 0.
  const double l = len > 0 ? len : distance(p1, p2);
  return int(std::trunc(l));
}

std::shared_ptr<DistanceJoint> JointUtil::createSpringJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                            Vec2 p1, Vec2 p2, double len) {
  const double rest = restLength(p1, p2, len);
  // Equal lower and upper limits leave the joint a single length to aim for; with stiff off it
  // swings about that length instead of holding it rigidly.
  auto joint = DistanceJoint::create(body1, body2, toLocal(body1, p1), toLocal(body2, p2), rest, rest);
  joint->stiff = false;
  joint->frequency = SPRING_FREQUENCY;
  joint->damping = 0;
  return added(joint);
}

std::shared_ptr<QXRubberJoint> JointUtil::createQXRubberJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                              Vec2 p1, Vec2 p2, double len) {
  auto joint =
      QXRubberJoint::create(body1, body2, toLocal(body1, p1), toLocal(body2, p2), restLength(p1, p2, len));
  joint->stiff = false;
  joint->frequency = 2;
  joint->damping = 0.1;
  return added(joint);
}

std::optional<JointProVO> JointUtil::getJointProUnderPoint(Vec2 point) {
  return getJointProUnderPoint(MechEngine::getInstance().space(), point);
}

std::optional<JointProVO> JointUtil::getJointProUnderPoint(const World& world, Vec2 point) {
  std::vector<BodyPtr> bodies;
  for (auto& body : world.bodiesUnderPoint(point)) {
    auto view = BodyUtil::getView(*body);
    // A body whose view is a sensor is left out, so no joint gets tied to it; a body without a
    // view still counts.
    if (view && dynamic_cast<interfaces::ISensor*>(view.get())) continue;
    bodies.push_back(body);
  }
  if (bodies.empty()) return std::nullopt;
  JointProVO vo;
  if (bodies.size() == 1) {
    // A lone body takes the second slot and the static body the first. JointView follows the
    // second anchor, so its marker rides on the found body and not on the world.
    vo.body1 = world.staticBody();
    vo.body2 = bodies.front();
  } else {
    vo.body2 = BodyUtil::getTopBodyFormBodyList(bodies);
    // When no top body is named, the last of the list is taken. With hits A, B, C and no top body
    // at either pick, body2 becomes C, and body1 becomes B from the remaining A, B.
    if (!vo.body2) vo.body2 = bodies.back();
    std::vector<BodyPtr> others;
    for (auto& b : bodies)
      if (b != vo.body2) others.push_back(b);
    vo.body1 = BodyUtil::getTopBodyFormBodyList(others);
    if (!vo.body1) vo.body1 = others.back();
  }
  auto anchorOn = [&](const BodyPtr& body) {
    // The static body keeps the raw world point, with no snapping; another body's point goes into
    // its own frame first, because getAnchorFromBody() is given local coordinates.
    if (body == world.staticBody()) return point;
    return BodyUtil::getAnchorFromBody(body, body->worldPointToLocal(point));
  };
  vo.anchor1 = anchorOn(vo.body1);
  vo.anchor2 = anchorOn(vo.body2);
  return vo;
}

namespace {
// Ties a two-body joint of either kind to the bodies and anchors under `point`.
template <class J>
bool rebindUnderPoint(J& joint, Vec2 point) {
  auto* world = joint.world();
  // A joint already in a world is looked up in that world; one outside any world falls back to the
  // engine's space.
  auto vo = world ? JointUtil::getJointProUnderPoint(*world, point) : JointUtil::getJointProUnderPoint(point);
  if (!vo) return false;
  // This test comes before the first write, so a refusal leaves the joint with its old bodies and
  // anchors.
  if (!vo->body1->isDynamic() && !vo->body2->isDynamic()) return false;
  joint.setBody1(vo->body1);
  joint.setBody2(vo->body2);
  // Anchors are in their body's frame, so each has to change together with its body. The lookup
  // sets both whenever it returns a result, which is why they are read without a check.
  joint.anchor1 = *vo->anchor1;
  joint.anchor2 = *vo->anchor2;
  return true;
}
}  // namespace

bool JointUtil::updateJointUnderPoint(PivotJoint& joint, Vec2 point) {
  return rebindUnderPoint(joint, point);
}

bool JointUtil::updateJointUnderPoint(ElasticConstraint& joint, Vec2 point) {
  return rebindUnderPoint(joint, point);
}

}  // namespace mech
