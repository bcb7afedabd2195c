/*
 * Extends a rope towards the finger by whole links, using the record as the state carried between
 * calls: v2 is the chain's free end and ropeAry its bodies in order. Each new link is pinned to
 * the last body in that list. The pins are requested by notification, not built here.
 */
#include "mech/util/RopeUtil.h"

#include <cmath>
#include <cstdint>

#include "mech/base/MechanicsBase.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/manager/tool/RopeToolVO.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "physics/PhysicsFacade.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::phys::Vec2;

namespace {

// Half the sum, as whole px taken toward minus infinity (the sum truncated
// to 32 bits, then an arithmetic shift).
double halfSum(double a, double b) {
  // Halves round downwards: 3 + 4.5 gives 7, then 3; -3 - 4.5 gives -7, then -4.
  const auto sum = static_cast<std::int32_t>(static_cast<std::int64_t>(a + b));
  return static_cast<double>(sum >> 1);
}

}  // namespace

void RopeUtil::createRope(Vec2 finger, RopeToolVO& record) {
  // The first link needs an element already in the list to be pinned to.
  if (record.ropeAry.empty() || !record.skin) return;
  // Computed once, since the links advance along the straight line to the finger.
  const double angle = std::atan2(record.v2.y - finger.y, record.v2.x - finger.x);
  // A finger 100 px away gets two links, ending at 42.5 and 85; the remaining 15 px wait for a
  // later call. The test also keeps the division below away from zero.
  while (distance(record.v2, finger) > STEP) {
    const Vec2 old = record.v2;
    const Vec2 dir = (finger - old) * (1.0 / distance(old, finger));
    record.v2 = old + dir * STEP;
    const Vec2 centre{halfSum(old.x, record.v2.x), halfSum(old.y, record.v2.y)};
    auto link = record.skin();
    link->setRotation(angle);
    BodyUtil::addBody(link, centre.x, centre.y, false);
    auto body = link->body();
    if (!body) return;
    // Drawn in place: the chain stands still and touches nothing until release.
    body->setAllowMovement(false);
    body->setAllowRotation(false);
    for (auto& s : body->shapes()) s->setSensorEnabled(true);
    // Must be read before the push, or the link would be pinned to itself.
    auto previous = record.ropeAry.back();
    record.ropeAry.push_back(body);
    // Both anchors come from the same world point, so the pin starts without a gap.
    createRopeJoint(body, previous, body->worldPointToLocal(old), previous->worldPointToLocal(old),
                    record.v2);
  }
}

void RopeUtil::createRopeJoint(const std::shared_ptr<platform::phys::Body>& body1,
                               const std::shared_ptr<platform::phys::Body>& body2, Vec2 anchor1, Vec2 anchor2,
                               Vec2 point, const platform::core::Value& property) {
  auto vo = std::make_shared<CreateJointVO>(nullptr, point);
  vo->jp = JointProVO(body1, body2, anchor1, anchor2);
  vo->jp->property = property;
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::CREATE_ROPE_JOINT_COMMAND,
                                                         platform::core::Body(vo));
}

}  // namespace mech
