#include "mech/joint/QXSpringJoint.h"

#include "mech/MechEngine.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

QXSpringJoint::QXSpringJoint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length)
    : ElasticConstraint(std::move(b1), std::move(b2), a1, a2, length) {
  // The frame loop runs it, not the world's step.
  validateEachStep = false;
  stiff = false;
}

std::shared_ptr<QXSpringJoint> QXSpringJoint::create(BodyPtr body1, BodyPtr body2, Vec2 anchor1, Vec2 anchor2,
                                                     double springLength) {
  return std::shared_ptr<QXSpringJoint>(
      new QXSpringJoint(std::move(body1), std::move(body2), anchor1, anchor2, springLength));
}

void QXSpringJoint::validate() {
  // Before a world's first step no step follows that could take it.
  if (!world() || world()->stepCount() == 0) return push(leapfrogShare(), false);
  refuseBadSetup();
  due_ = true;
}

void QXSpringJoint::warmStart(double) {
  if (!due_) return;
  due_ = false;
  push(leapfrogShare(), true);
}

void QXSpringJoint::push(double share, bool inStep) {
  auto push = measure();
  if (!push || !push->anyActs) return;
  Vec2 s = push->force * (SPRING_FORCE_SCALE * share);
  // In a step the speeds hold the step's whole gravity already. A first push
  // that is half (the leapfrog's start) takes half of it back from a body
  // held to one that does not fall (the world, a mount), so that one hanging
  // at rest stays still; between two falling bodies gravity moves both alike.
  if (inStep && share < 1) {
    const auto falls = [this](const BodyPtr& b) { return !isWorldBody(b) && b->isDynamic(); };
    const double h = MechEngine::getInstance().timeStep;
    for (size_t i = 0; i < 2; ++i) {
      const BodyPtr& b = body(i);
      if (!falls(b) || falls(body(1 - i))) continue;
      // kick() gives +s to body1, and to body2 only when body1 is the world.
      const bool plus = i == 0 || isWorldBody(body1());
      const Vec2 back = world()->gravity() * (-(1 - share) * b->mass() * h);
      s = plus ? s + back : s - back;
    }
  }
  kick(*push, s);
}

}  // namespace mech
