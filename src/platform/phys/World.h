#pragma once
// The physics world: gravity (px/s², (0, 2000) is 9.8 m/s² downward), world
// drag, the static world body, bodies and constraints in insertion order,
// listeners, the step and the queries. Nothing changes the world during a
// step: changes asked for then wait for its end; listeners are delivered
// after it, when the world may be changed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/phys/Arbiter.h"
#include "platform/phys/Body.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/ConstraintListener.h"
#include "platform/phys/DebugDrawSink.h"
#include "platform/phys/FluidModel.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PairIndex.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/RayResult.h"
#include "platform/phys/RowBlock.h"
#include "platform/phys/Vec2.h"

struct cpSpace;

namespace platform::phys {

class World {
 public:
  explicit World(Vec2 gravity = {0, 2000});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The engine's private structures that the adapter reads are those of one
  // version; false (and a logged error) when another is linked.
  static bool engineVersionOk();

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // Drag per second: speeds fall by the factor exp(−drag × t) (0.1 loses about 9.5 % a second).
  double linearDrag() const { return linearDrag_; }
  void setLinearDrag(double d);
  double angularDrag() const { return angularDrag_; }
  void setAngularDrag(double d);

  // The static world body: no shapes, fixed in the world frame, for fixing bodies to the world.
  const std::shared_ptr<Body>& staticBody() const { return static_; }

  // Bodies in insertion order. add/remove answer false when there is nothing to do.
  bool addBody(const std::shared_ptr<Body>& b);
  bool removeBody(const std::shared_ptr<Body>& b);
  const std::vector<std::shared_ptr<Body>>& bodies() const { return bodies_; }
  // Takes the body out with every joint in the world that holds it, so that
  // no joint is left holding a body outside the world; the other bodies those
  // joints held stay. `onJoint` hears of each joint as it leaves, in the
  // world's order, while the body is still in (a joint's view goes with it
  // there). Asked during a step, all of it waits for the step's end. False
  // when the body is not in this world or is the static body.
  bool removeBodyWithJoints(const std::shared_ptr<Body>& b,
                            std::function<void(const std::shared_ptr<Constraint>&)> onJoint = {});

  bool addConstraint(const std::shared_ptr<Constraint>& c);
  bool removeConstraint(const std::shared_ptr<Constraint>& c);
  const std::vector<std::shared_ptr<Constraint>>& constraints() const { return constraints_; }

  bool addListener(const std::shared_ptr<InteractionListener>& l);
  bool removeListener(const std::shared_ptr<InteractionListener>& l);
  bool addListener(const std::shared_ptr<PreListener>& l);
  bool removeListener(const std::shared_ptr<PreListener>& l);
  bool addListener(const std::shared_ptr<ConstraintListener>& l);
  bool removeListener(const std::shared_ptr<ConstraintListener>& l);

  // One step of dt seconds: the joints' step hooks, velocityIterations of the
  // solver, up to positionIterations of the stiff joints' position pass, joint
  // breaking; then listeners. A failure of a user constraint's validate()
  // leaves the step untaken and is raised from here.
  void step(double dt, int velocityIterations = 40, int positionIterations = 40);
  bool stepping() const { return stepping_; }
  std::uint64_t stepCount() const { return stepCount_; }
  // How many equal sub-steps the last step took (1 before any). A body's
  // velocity after a step leads its position by half a sub-step: it is the
  // velocity the next sub-step moves it with.
  int lastSubsteps() const { return lastSubsteps_; }
  // Runs `f` at once, or at the end of the current step.
  void whenUnlocked(std::function<void()> f);

  // Every body with a shape containing the point, sensors and fluids
  // included, in the world's body order.
  std::vector<std::shared_ptr<Body>> bodiesUnderPoint(Vec2 p) const;
  // Bodies with a shape overlapping the box, or (whollyInside) whose shapes
  // all lie inside it, whatever their type.
  std::vector<std::shared_ptr<Body>> bodiesInBox(Body::Bounds box, bool whollyInside) const;
  // The closest shape hit by the ray from `origin` along `direction`
  // (normalised here), within maxDistance px. With `inner`, a shape the ray
  // starts inside reports the point where the ray leaves it.
  std::optional<RayResult> rayCast(Vec2 origin, Vec2 direction, bool inner = false,
                                   double maxDistance = 1e6) const;

  // Every arbiter of the last step, in the order the engine found them.
  const std::vector<Arbiter>& arbiters() const { return arbiters_; }

  void debugDraw(DebugDrawSink& sink, const DebugDrawOptions& options = {}) const;

  // Fluid forces: FluidForces unless replaced (none with a null model: fluid
  // overlaps are then only reported).
  void setFluidModel(std::shared_ptr<FluidModel> model) { fluidModel_ = std::move(model); }
  // How many equal sub-steps a step takes, for fast bodies: FastBodies::substeps
  // unless replaced (1 without a policy).
  void setSubstepPolicy(std::function<int(const World&, double dt)> policy) { substeps_ = std::move(policy); }

  // Friction between two materials: static below this relative sliding speed at the contact, dynamic above.
  static constexpr double kSlipSpeed =
      1.0;  // px/s, 5 mm/s: slower than anything a student would call sliding
  static double combineFriction(double a, double b);    // geometric mean
  static double combineElasticity(double a, double b);  // the larger: a bouncy ball bounces off anything

 private:
  friend class Body;
  friend class Shape;
  friend class Constraint;
  friend class Dispatcher;
  friend struct ConstraintEngine;
  friend struct InteractionCallback;

  struct Pair {
    Body* a = nullptr;
    Body* b = nullptr;
    unsigned kinds = 0;    // interaction kinds accepted in this step
    unsigned asked = 0;    // kinds the pre-listeners were asked about in this (sub)step
    unsigned ignored = 0;  // kinds they ignored
  };
  static std::uint64_t pairKey(const Body* a, const Body* b);
  Pair& pairFor(Body* a, Body* b);
  void forgetPairsOf(const Body* b);
  void refreshConstraints(const Body* b);
  void deliver();
  void runDeferred();
  void addArbiter(const Arbiter& a);
  void indexArbiters() const;
  void applyRemoval(const std::shared_ptr<Body>& b);
  void checkBreaks(double h);
  void markTouching();
  void addExactGravity(double h);

  cpSpace* space_;
  std::shared_ptr<Body> static_;
  double linearDrag_ = 0;
  double angularDrag_ = 0;
  std::vector<std::shared_ptr<Body>> bodies_;
  std::vector<std::shared_ptr<Constraint>> constraints_;
  std::vector<std::shared_ptr<InteractionListener>> listeners_;  // sorted by precedence, then registration
  std::vector<std::shared_ptr<PreListener>> preListeners_;       // the same
  std::vector<std::shared_ptr<ConstraintListener>> breakListeners_;
  std::vector<std::shared_ptr<Constraint>> broken_;  // in this step, waiting for delivery
  std::shared_ptr<FluidModel> fluidModel_;
  std::function<int(const World&, double)> substeps_;
  std::vector<std::shared_ptr<RowBlock>> blocks_;  // joints solved together, during a (sub-)step
  std::vector<RowBlock::Stiffened> stiffened_;     // bodies whose joints stiffen their turning, during a (sub-)step

  bool stepping_ = false;
  bool delivering_ = false;
  std::uint64_t stepCount_ = 0;
  int lastSubsteps_ = 1;
  std::uint64_t arbiterStamp_ = 0;
  mutable std::uint64_t indexedStamp_ = 0;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::shared_ptr<Body>> pendingRemovals_;
  std::vector<Arbiter> arbiters_;
  std::vector<Pair> pairs_, previousPairs_;
  PairIndex pairIndex_, previousIndex_;
};

}  // namespace platform::phys
