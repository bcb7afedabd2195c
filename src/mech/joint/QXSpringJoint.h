#pragma once
// QXSpringJoint: the app's own spring between two bodies. The engine steps
// it without effect; once per display frame, after the world step and only
// while the simulation plays, the frame loop calls validate(), which gives
// the bodies a Hooke-law impulse of SPRING_FORCE_SCALE × frequency per px of
// length error, less a damping of the relative velocity along the spring.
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

 private:
  QXSpringJoint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length);
};

}  // namespace mech
