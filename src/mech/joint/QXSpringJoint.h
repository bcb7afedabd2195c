#pragma once
// QXSpringJoint: the app's own spring between two bodies. Once per display
// frame, after the world step and only while the simulation plays, the frame
// loop calls validate(); the bodies then get a Hooke-law impulse of
// SPRING_FORCE_SCALE × frequency per px of length error, less a damping of
// the relative velocity along the spring. In a world the impulse is given in
// the next step, once the step has moved the bodies and before its joints
// are solved, measured at that pose: given between steps, it would move the
// pushed body on its own for a step, and the joints' position pass would
// then drag light parts held to it (a spring scale's hook and pointer) by a
// free shift every step, which the scale's damped spring reads as load.
// Outside a world, or in one that has not stepped yet, validate() pushes at
// once.
// Its view (userData().view) is bound by the spring command.

#include "interfaces/IUserConstraint.h"
#include "mech/joint/ElasticConstraint.h"

namespace mech {

class QXSpringJoint : public ElasticConstraint, public interfaces::IUserConstraint {
 public:
  // Impulse (g·px/s per frame) per px of error and unit of frequency.
  static constexpr double SPRING_FORCE_SCALE = 108.156;

  // Anchors in the bodies' frames; rest length in px. The creator sets
  // frequency and damping.
  static std::shared_ptr<QXSpringJoint> create(BodyPtr body1, BodyPtr body2, Vec2 anchor1, Vec2 anchor2,
                                               double springLength = 100);

  // This frame's impulses; throws on a missing body or a damping outside 0..2.
  void validate() override;

 protected:
  // Gives the impulse validate() asked for, in the first sub-step.
  void warmStart(double dtCoef) override;

 private:
  void push(double share, bool inStep);
  bool due_ = false;  // validate() asked for an impulse in the next step
  QXSpringJoint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length);
};

}  // namespace mech
