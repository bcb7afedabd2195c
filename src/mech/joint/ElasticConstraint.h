#pragma once
// ElasticConstraint: what the app's own spring and rubber band share: two
// registered bodies (either may be the world's static body), an anchor on
// each in its body's frame, a rest length in px, and the Hooke-law push of
// one validation. The engine's solver sees nothing of it; the impulses come
// from validate(), which the subclasses run. `frequency` is the stiffness
// factor and `damping` (0..2) the damping factor of that push.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/phys/UserConstraint.h"
#include "platform/phys/Vec2.h"

namespace mech {

class ElasticConstraint : public platform::phys::UserConstraint {
 public:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;
  using Vec2 = platform::phys::Vec2;

  // The damping factor per unit of relative speed along the axis.
  static constexpr double DAMPING_K = 0.14;
  // The damping written in place of a damping that is not a number.
  static constexpr double DEFAULT_DAMPING = 0.2;
  static constexpr const char* NULL_BODIES = "Error : joint cannot be simulated with null bodies ! ";
  static constexpr const char* BAD_DAMPING = "Error : The value of damping must be between 0 and 2";

  const BodyPtr& body1() const { return body(0); }
  const BodyPtr& body2() const { return body(1); }
  // Moves the registration from the old body to the new one.
  void setBody1(BodyPtr b) {
    registerBody(0, std::move(b));
    started_ = false;
  }
  void setBody2(BodyPtr b) {
    registerBody(1, std::move(b));
    started_ = false;
  }

  Vec2 anchor1;               // in body1's frame
  Vec2 anchor2;               // in body2's frame
  double springLength = 100;  // rest length, px
  // Multiplies the Hooke term (not the damping): an apparatus whose spring
  // must read true on its own scales (a length on the rulers, a period on
  // the experiment clock) sets it; 1 for every other spring.
  double stiffnessFactor = 1;

  // True when b stands for the fixed world (the world's static body).
  bool isWorldBody(const BodyPtr& b) const;

 protected:
  ElasticConstraint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length);

  // One validation's measure of the constraint: the anchors in the world,
  // their distance r, the unit vector u from p2 to p1 and the push F (before
  // the impulse scale) on the acting body, the first one that is not the
  // world body.
  struct Push {
    Vec2 p1, p2;
    double r = 0;
    Vec2 u;
    Vec2 force;
    bool body1Acts = true;
    bool anyActs = true;  // false: both ends on the world body
  };
  // Raises the refusals (a body missing, damping outside 0..2), writes the
  // default damping over a NaN one, and gives none when there is nothing to
  // push (rest length not a number, anchors on one point).
  std::optional<Push> measure();
  // The refusals alone (a body missing, damping outside 0..2).
  void refuseBadSetup() const;
  // The share of its push a spring gives: half for the first push on a pair
  // of bodies in a running world, then whole. One push a step starting with
  // a whole one runs half a step ahead of the motion it drives, which shows
  // as 1.7 % more swing than the spring was let go with; starting with half
  // makes the pushes a leapfrog, which keeps it.
  double leapfrogShare();
  // Applies this validation's impulse (g·px/s) to the acting bodies at their
  // anchors, and keeps the speed it gave each for the next motion reading.
  void kick(const Push& push, Vec2 impulse);
  // The same for a push given at the start of a world step, before the step
  // moves the bodies (the rubber band's): the first push on a pair of bodies
  // is half, however long the world has run, so that the pushes and the
  // steps' motion make a leapfrog; a push given outside a step (a caller's
  // own validate()) is whole and counts as the first.
  double stepLeapfrogShare(bool inStep);

 private:
  // The velocity of b as the push reads it: how its centre of mass moved
  // over the last world step when this constraint was validated right
  // before that step (the engine's own velocity already holds the step's
  // gravity, which would read as motion on a body hanging at rest); the
  // engine's velocity otherwise, or when the two disagree by more than a
  // step's own changes can explain (the body was put somewhere else). Those
  // changes include this constraint's own last kick: a light body that the
  // kick drives against a heavy load it is pinned to may keep part of it in
  // its velocity while the joints' position pass holds it still, and reading
  // that as motion would damp a spring at rest.
  Vec2 motionOf(size_t slot, const BodyPtr& b, bool fresh) const;
  struct Last {
    platform::phys::Body* body = nullptr;
    Vec2 centre;
    double kicked = 0;  // px/s: the speed the last kick gave it
  };
  Last last_[2];
  std::uint64_t lastStep_ = 0;
  bool haveLast_ = false;
  bool started_ = false;  // a push has been given on these bodies
};

}  // namespace mech
