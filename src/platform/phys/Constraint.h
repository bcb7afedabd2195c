#pragma once
// The base of every joint: the bodies it holds and the settings all joints
// share. A stiff joint is solved rigidly; a soft one behaves like a damped
// spring whose frequency (Hz) and damping ratio are taken relative to the
// joint's effective mass along its rows (the bodies' masses, not their
// turning). Forces are in g·px/s² (an impulse per step is the force × 1/60 s).
// Concrete joints plug into the engine's solver.

#include <limits>
#include <memory>
#include <vector>

#include "platform/phys/CbTypeSet.h"
#include "platform/phys/UserData.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {

class Body;
class World;
struct ConstraintEngine;

class Constraint : public std::enable_shared_from_this<Constraint> {
 public:
  virtual ~Constraint();
  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  // The bodies, in the joint's own order (null where none is set).
  const std::vector<std::shared_ptr<Body>>& bodies() const { return bodies_; }
  World* world() const { return world_; }

  // An inactive joint stays in the world but acts on nothing.
  bool active = true;
  bool stiff = true;
  double frequency = 10;  // Hz, soft joints
  double damping = 1;     // damping ratio, soft joints
  // Largest force the joint may exert (g·px/s²).
  double maxForce = std::numeric_limits<double>::infinity();
  // Largest error (px or rad) that the joint corrects per step.
  double maxError = std::numeric_limits<double>::infinity();
  // With breakUnderForce, a joint that would need more than maxForce breaks
  // instead of giving way; a broken joint is taken out of the world when
  // removeOnBreak is set, else made inactive.
  bool breakUnderForce = false;
  bool removeOnBreak = true;

  // No contacts between the joined bodies while the joint is in the world.
  bool ignore() const { return ignore_; }
  void setIgnore(bool on);

  CbTypeSet& cbTypes() { return cbTypes_; }
  const CbTypeSet& cbTypes() const { return cbTypes_; }
  UserData& userData() { return userData_; }

  // The size of the impulse the joint gave in the last step (g·px/s, or
  // g·px²/s for angular joints).
  virtual double impulse() const = 0;
  // World points to draw the joint with (pairs of segment ends).
  virtual std::vector<Vec2> debugSegments() const;

 protected:
  explicit Constraint(std::vector<std::shared_ptr<Body>> bodies);
  // Replaces body i; takes effect at once, or after the step while the world steps.
  void setBody(size_t i, std::shared_ptr<Body> b);

  // Solver phases, called inside the step; they must not throw.
  virtual void beginStep(double dt) {}          // once per world step, before any solving
  virtual void preStep(double dt) = 0;          // per step: linearise the rows
  virtual void warmStart(double dtCoef) = 0;    // apply last step's impulses (scaled)
  virtual void solveVelocity(double dt) = 0;    // one velocity iteration
  virtual double solvePosition() { return 0; }  // one position iteration; returns the error left (px)
  // Whether solvePosition() takes part in the step's position pass.
  virtual bool positionPass() const { return stiff; }
  bool inWorldSolver() const { return engine_ != nullptr; }
  // The two bodies the engine sees the joint on (for its contact filter).
  virtual std::pair<Body*, Body*> engineBodies() const;

 private:
  friend class World;
  friend class Body;
  friend class Dispatcher;
  friend struct ConstraintEngine;
  bool canLive() const;  // every body set and in this world
  void attachEngine();
  void detachEngine();

  std::vector<std::shared_ptr<Body>> bodies_;
  World* world_ = nullptr;
  bool ignore_ = false;
  bool broken_ = false;
  CbTypeSet cbTypes_;
  UserData userData_;
  std::unique_ptr<ConstraintEngine> engine_;
};

}  // namespace platform::phys
