#pragma once
// A joint made of scalar rows: each row is a function C of the bodies' poses
// that the joint keeps at a target or within a range. Concrete joints only
// say what their rows are; the solving is here:
// - stiff rows aim, in every velocity iteration, at the pose the bodies will
//   have at the end of the step (the row is re-linearised at x + h·v), and the
//   position pass then removes what error is left, so no correction ever
//   turns into velocity;
// - soft rows are springs of the joint's frequency and damping, taken
//   relative to the row's effective mass without the bodies' turning (a
//   stiffness that stays the same in every pose, so a spring stores what it
//   takes and gives it back). Where h·ω is small the spring acts
//   as one symplectic impulse per step, which keeps an undamped spring's
//   amplitude; stiffer springs (string-like or scale springs) use an
//   implicit row, which stays stable however stiff;
// - rigid joints and stiff springs that share moving bodies are solved
//   together (RowBlock), and the tension in them stiffens the turning of
//   light bodies they hold (turnInverse), so heavy loads on light rods and
//   rope links keep their energy.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/phys/Constraint.h"

struct cpBody;

namespace platform::phys {

class RowBlock;

class RowJoint : public Constraint {
 public:
  double impulse() const override;

  // Soft springs with h·ω up to this act as symplectic impulses; stiffer ones are implicit rows.
  static constexpr double kSymplecticLimit = 0.5;
  // ... and while h·ω, at the row's full effective mass, stays below this
  // (the explicit impulse is unstable from 2); past it, an implicit row.
  static constexpr double kSymplecticStable = 1.0;
  // Largest correction (px, or rad for angles) the position pass makes in one pass.
  static constexpr double kMaxCorrection = 40;
  // Soft rows with h·ω beyond this are held as stiff ones: a spring that
  // stiff closes its whole error within a step, which turns every leftover
  // violation into speed; the position pass removes it without any.
  static constexpr double kRigidLimit = 1e3;
  // rad in a (sub-)step: a stiff row whose bodies turn further than this aims
  // at its target by the velocity form on the step's start (see turnsFar).
  static constexpr double kFarTurn = 1;

  bool positionPass() const override { return rigid_; }
  // A spring stiffer than one symplectic impulse a step of h seconds holds (an implicit row).
  bool springsImplicitly(double h) const;

 protected:
  using Constraint::Constraint;

  // Where a body is: its centre of mass in the world, its rotation, and its centre of mass in its frame.
  struct Pose {
    Vec2 cog;
    double angle = 0;
    Vec2 localCog;
    Vec2 point(Vec2 local) const { return cog + (local - localCog).rotated(angle); }  // world point
    Vec2 arm(Vec2 local) const { return (local - localCog).rotated(angle); }  // from the centre of mass
  };
  struct Term {
    Body* body = nullptr;
    Vec2 linear;
    double angular = 0;
  };
  // A row: its value C at the poses, its gradient per body, and the range it must stay in.
  struct Row {
    double value = 0;
    double min = 0;
    double max = 0;
    Term terms[4];
    int count = 0;
    // Adds the gradient of C for body b (merged with an earlier term of the same body).
    void add(Body* b, Vec2 linear, double angular);
  };
  // The joint's rows at `poses` (one per body of bodies(), in order).
  virtual void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const = 0;
  // A joint that holds a point on a point (a pin): soft, it gives way as a
  // pin does, by what it holds (RowBlock::takeHeldMasses), where a spring's
  // stiffness is set between its own two bodies.
  virtual bool holdsAPoint() const { return false; }
  // Body i, or the world's static body where none is set.
  Body* bodyAt(size_t i) const;

  void preStep(double dt) override;
  void warmStart(double dtCoef) override;
  void solveVelocity(double dt) override;
  double solvePosition() override;

 private:
  friend class RowBlock;
  enum class Side { Off, Equal, Upper, Lower };
  struct State {
    Side side = Side::Off;
    double acc = 0;    // accumulated impulse this step
    double bound = 0;  // the value of the active side
    double error = 0;  // C − bound at the step's start
    double k = 0;      // effective inverse mass
    // A soft row's spring: its stiffness is ω² times this mass, the row's
    // effective mass without the bodies' turning, which stays the same in any
    // pose; the full effective mass changes as the bodies turn, and a
    // stiffness that follows it does work around a swing.
    double springMass = 0;
    double lastSpringMass = 0;  // the one the step before had (0: none)
    // A soft pin of a block: where the step before's solve put its end (C −
    // bound, along that step's gradients; NaN: none), how far the bodies'
    // turning over that step takes it off that line, and how much of this
    // step's start that accounts for (the curve, which no spring stretched;
    // never more than the curve, so a pin whose anchor was moved between
    // steps springs back to it as before).
    double predicted = NAN;
    double curve = 0;
    double miss = 0;
    // A soft pin of a block that springs on its own mass (see
    // RowBlock::takeHeldMasses): how far its bodies' turning, at their speeds
    // as the solve starts, takes its end off that line over this step, which
    // the solve aims past at once instead of a step late (NaN: it does not).
    double ahead = NAN;
    Row row;  // at the step's start
  };
  const std::vector<Pose>& poses(double h) const;
  bool springsSymplectically(double h) const;
  bool heldRigidly(double h) const;  // stiff, or soft beyond kRigidLimit
  size_t rowCount();
  double rowTarget(const State& s) const;  // what a stiff row keeps C at, at the end of the step
  double heldError(size_t i) const;        // a stiff row's error on the side it holds, at scratch_[i]
  // The single-row solves, over every row or only those kept within a range.
  void solveRows(double dt, bool rangesOnly);
  double solveRowPositions(bool rangesOnly);
  void evaluate(double h, std::vector<Row>& out) const;
  double limitImpulse(double dt) const;
  double errorLimit() const;
  static cpBody* engineOf(const Body* b);
  // The inverse inertia the joints see: a light link turned by the tension of
  // a heavy load is a spring stiffer than one step can follow explicitly
  // (h·ω > 2 and the chain shakes itself apart); taking that stiffness into
  // the inertia over the step (I + h²·k) makes it implicit.
  static double turnInverse(const Body* b);
  // Adds this joint's tension stiffness to its bodies, from last step's impulses.
  void addTensionStiffness(double h);
  static double crossK(const Row& a, const Row& b);  // Σ over bodies of a's gradient · M⁻¹ · b's gradient
  static double springMassOf(const Row& r);          // see State::springMass
  static double rowVelocity(const Row& r);           // dC/dt at the bodies' velocities
  // Whether a body of the row turns more than kFarTurn in a step of h: the
  // pose at the step's end cannot tell such a turn from one a whole turn
  // more or less, and a stiff row aimed there may spin a light body it
  // holds by whole turns a step (a hook on a band's end wound up to
  // thousands of rad/s, with the row still met) until it flings all it holds.
  static bool turnsFar(const Row& r, double h);
  static void applyImpulse(const Row& r, double lambda);
  static void move(const Row& r, double lambda);  // position pass: moves dynamic bodies along the gradient
  // An implicit soft row's compliance γ, in Ċ + biasRate·C + γ·λ = 0.
  double compliance(const State& s) const;

  std::vector<State> state_;
  std::vector<Row> scratch_;
  mutable std::vector<Pose> poses_;
  double h_ = 1.0 / 60;
  double omega_ = 0;
  double biasRate_ = 0, a2_ = 0;  // an implicit soft row's: a2 = h·ω·(2ζ + h·ω)
  bool symplectic_ = false;
  bool rigid_ = true;
  std::shared_ptr<RowBlock> block_;  // for this step, when the joint shares moving bodies with others
};

}  // namespace platform::phys
