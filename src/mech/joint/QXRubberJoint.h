#pragma once
// QXRubberJoint: the app's own rubber band between two bodies. The world
// validates it at the start of every step (so it acts only while the
// simulation plays): while the anchors are at least springLength apart it
// pulls them together with RUBBER_FORCE_SCALE × frequency per px of stretch,
// less a damping of the relative velocity along the band; slack, it does
// nothing. A band with an end on the world body exerts nothing. Its first
// push inside a step is half (a leapfrog), which keeps an undamped band's
// swing: starting with a whole one gains up to 1 % of it on light bodies.

#include "mech/joint/ElasticConstraint.h"

namespace mech {

class QXRubberJoint : public ElasticConstraint {
 public:
  // Impulse (g·px/s per step) per px of stretch and unit of frequency: a
  // tenth of the spring's.
  static constexpr double RUBBER_FORCE_SCALE = 10.8156;

  // Anchors in the bodies' frames; rest length in px. The creator sets
  // frequency and damping.
  static std::shared_ptr<QXRubberJoint> create(BodyPtr body1, BodyPtr body2, Vec2 anchor1, Vec2 anchor2,
                                               double springLength = 100);

  // The distance (px) between the anchors at the last validation.
  double currentDis = 0;

  // This step's impulses; throws on a missing body or a damping outside 0..2.
  void validate() override;

 protected:
  void beginStep(double dt) override;

 private:
  QXRubberJoint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length);
  bool inStep_ = false;  // validate() runs at the start of a world step
};

}  // namespace mech
