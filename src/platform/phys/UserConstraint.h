#pragma once
// A constraint of the system's own making: it adds nothing to the solver; it
// registers its bodies (each body lists it among its constraints) and, when
// `validateEachStep` is set, the world calls validate() once at the start of
// every step, where it may apply impulses. A failure raised by validate()
// leaves the step untaken and is raised out of World::step.

#include "platform/phys/Constraint.h"

namespace platform::phys {

class UserConstraint : public Constraint {
 public:
  ~UserConstraint() override = default;
  bool validateEachStep = true;
  // The body of registration slot i (null when none).
  const std::shared_ptr<Body>& body(size_t i) const { return bodies()[i]; }
  // Moves registration slot i to another body.
  void registerBody(size_t i, std::shared_ptr<Body> b) { setBody(i, std::move(b)); }
  double impulse() const override { return 0; }
  virtual void validate() {}

 protected:
  explicit UserConstraint(size_t bodyCount) : Constraint(std::vector<std::shared_ptr<Body>>(bodyCount)) {}
  explicit UserConstraint(std::vector<std::shared_ptr<Body>> bodies) : Constraint(std::move(bodies)) {}
  void beginStep(double) override {
    if (validateEachStep) validate();
  }
  void preStep(double) override {}
  void warmStart(double) override {}
  void solveVelocity(double) override {}
};

}  // namespace platform::phys
