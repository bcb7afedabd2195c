#pragma once
// JointUtil: the engine joints with the presets the whole program shares,
// each added to the world of MechEngine; the bodies and anchors under a
// point where a tool places a joint; the re-binding of a joint to the
// bodies under a new point. World points are stage units (y down); anchors
// on a body are in its own frame; rotations in radians.

#include <memory>
#include <optional>

#include "mech/joint/JointProVO.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
class DistanceJoint;
class LineJoint;
class PivotJoint;
class PulleyJoint;
class World;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class ElasticConstraint;
class QXRubberJoint;

class JointUtil {
 public:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;
  using Vec2 = platform::phys::Vec2;
  // The softness frequency preset on pivots (Hz); it acts only once a
  // caller makes the joint soft.
  static constexpr double PIVOT_FREQUENCY = 100000;
  static constexpr double SPRING_FREQUENCY = 20.8;

  // Anchors in body frames; rigid, no collision, damping 0.
  static std::shared_ptr<platform::phys::PivotJoint> createPivotJoint(const BodyPtr& body1,
                                                                      const BodyPtr& body2, Vec2 anchor1,
                                                                      Vec2 anchor2);
  // Rope links: no collision, soft at ROPE_FREQUENCY Hz, critically damped.
  static constexpr double ROPE_FREQUENCY = 60;
  static std::shared_ptr<platform::phys::PivotJoint> createRopeJoint(const BodyPtr& body1,
                                                                     const BodyPtr& body2, Vec2 anchor1,
                                                                     Vec2 anchor2);
  // Anchors in body frames; holds the bodies' relative turn at creation;
  // unlimited, rigid, no collision.
  static std::shared_ptr<platform::phys::WeldJoint> createWeldJoint(const BodyPtr& body1,
                                                                    const BodyPtr& body2, Vec2 anchor1,
                                                                    Vec2 anchor2);
  // World points p1, p2; direction in body1's frame; travel within the limits.
  static std::shared_ptr<platform::phys::LineJoint> createLineJoint(const BodyPtr& body1,
                                                                    const BodyPtr& body2, Vec2 p1, Vec2 p2,
                                                                    Vec2 direction, double jointMin,
                                                                    double jointMax);
  // World points; the engine's defaults (rigid); the bodies still collide.
  static std::shared_ptr<platform::phys::DistanceJoint> createDistanceJoint(const BodyPtr& body1,
                                                                            const BodyPtr& body2, Vec2 p1,
                                                                            Vec2 p2, double jointMin,
                                                                            double jointMax);
  // Four bodies and world points, ratio 1; rigid, no collision, damping 0.
  static std::shared_ptr<platform::phys::PulleyJoint> createPulleyJoint(
      const BodyPtr& body1, const BodyPtr& body2, const BodyPtr& body3, const BodyPtr& body4, Vec2 p1,
      Vec2 p2, Vec2 p3, Vec2 p4, double jointMin, double jointMax);
  // World points; a soft distance joint (20.8 Hz, damping 0) at rest length
  // len, or the points' distance when len ≤ 0, truncated to whole px.
  static std::shared_ptr<platform::phys::DistanceJoint> createSpringJoint(const BodyPtr& body1,
                                                                          const BodyPtr& body2, Vec2 p1,
                                                                          Vec2 p2, double len = -1);
  // World points; the app's own rubber band (soft, frequency 2, damping
  // 0.1) at rest length len, or the points' distance when len ≤ 0, truncated.
  static std::shared_ptr<QXRubberJoint> createQXRubberJoint(const BodyPtr& body1, const BodyPtr& body2,
                                                            Vec2 p1, Vec2 p2, double len = -1);
  // The rest length the spring factories use.
  static int restLength(Vec2 p1, Vec2 p2, double len);

  // The two bodies a joint placed at this world point joins (sensors passed
  // over), anchors in their frames snapped to a circle's centre within
  // 20 px; one body pins to the world's static body; null over nothing.
  static std::optional<JointProVO> getJointProUnderPoint(Vec2 point);
  static std::optional<JointProVO> getJointProUnderPoint(const platform::phys::World& world, Vec2 point);
  // Re-binds a pivot or weld joint to the bodies under the point; false
  // (joint unchanged) over nothing or when neither body is dynamic.
  static bool updateJointUnderPoint(platform::phys::PivotJoint& joint, Vec2 point);
  // The same for the app's own spring and rubber band.
  static bool updateJointUnderPoint(ElasticConstraint& joint, Vec2 point);
};

}  // namespace mech
