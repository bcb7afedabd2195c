#pragma once
// The rows of joints that share moving bodies, solved together: one direct
// solve of the coupled rows per velocity iteration and per position pass.
// Gauss–Seidel over single rows needs about as many iterations as a chain's
// mass ratio to carry a heavy body's momentum through a light one (a box on
// a rope, a rod between a pin and a load); short of that the leftover
// violation feeds back as energy. Only rows held at a value are solved
// together; rows kept within a range (limits, slack strings) follow one at a
// time, as in projected Gauss–Seidel. A block of more than kMaxRows rows
// keeps the single-row solve.

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::phys {

class Body;
class Constraint;
class RowJoint;

class RowBlock {
 public:
  static constexpr size_t kMaxRows = 64;
  // Each row's own effective mass is raised by this fraction in the solve,
  // so that rows nearly fixing one freedom twice meet no singular system
  // (rows that fix it exactly are found first: findFixedRows); small enough
  // not to hold back a heavy load on a light rod (1e5 : 1).
  static constexpr double kRelaxation = 1e-6;
  // A row whose own freedom, once the rows before it hold, is below this
  // share of its effective mass is one they already fix (see findFixedRows).
  static constexpr double kFixedShare = 1e-9;
  // rad in a (sub-)step; see takeHeldMasses. A rope swung with 2 kg from 60°
  // turns its links 0.04 rad a step at the bottom.
  static constexpr double kHeldTurn = 0.1;
  static constexpr double kHeldRise = 2;

  // A body whose turning its joints' tension stiffens, and the inverse
  // inertia it has of its own.
  struct Stiffened {
    Body* body;
    double ownInverse;
  };

  // Groups the active rigidly held row joints and implicit springs (soft
  // springs that act as one impulse a step keep the single-row solve) by the
  // moving bodies they share, for one (sub-)step of h seconds, and adds their
  // tension's stiffness to the turning of the bodies they hold; each joint of
  // a group is handed the group's block. Joints left out have none.
  // A body so stiffened turns with that inertia in the whole solve of the
  // step (contacts, motors and torques too; listed in `stiffened`): a light
  // rope link that a ball strikes would otherwise take the contact's spin by
  // its own small inertia, which the joints then see as a heavy turn and
  // pass on to all they hold, many times over.
  static std::vector<std::shared_ptr<RowBlock>> form(const std::vector<std::shared_ptr<Constraint>>& joints,
                                                     double h, std::vector<Stiffened>& stiffened);
  // Takes the blocks back from their joints once the step is over, and gives
  // the stiffened bodies their own inertia back.
  static void release(std::vector<std::shared_ptr<RowBlock>>& blocks, std::vector<Stiffened>& stiffened);

  // Called by every member in every velocity iteration; the first call of a
  // round solves the whole block.
  void solveVelocity(double dt);
  // One position pass over the block's stiff rows; the error left (px).
  double solvePosition();

 private:
  struct Entry {
    RowJoint* joint;
    size_t row;
  };
  void gather();
  // A soft row's spring acts on the mass its row moves while the block's
  // other rows hold (the diagonal of the inverse of their coupling, without
  // the turning): a pin of a rope separates all that hangs below it from all
  // above, not two links, so a 60 Hz pin stretches g/ω² under any load.
  // Not where a body of the row turns more than kHeldTurn in the step: the
  // block sees the step's end along the gradients of its start, which miss
  // ½·(h·ω)²·r of a turning link's end; a spring as stiff as a load hundreds
  // of times the link's mass takes that miss for a stretch and flings the
  // link (a box swung fast on a rope), where the pin's own spring holds.
  // A spring that stiffens while stretched by x gains ½·Δk·x², so the held
  // mass grows back by at most kHeldRise a step: the pin's stretch then
  // shrinks as it stiffens, and it gains no more than it held.
  // A pin that holds no more than its own mass (a link on a fixed point)
  // aims past the curve of its bodies' turning in the step it turns
  // (State::ahead); closed a step late, along the line of the step before,
  // part of that curve's closing works against the turn (a link spun at
  // 0.09 rad a step lost 1.5 % of its spin in 10 s).
  void takeHeldMasses();
  // Soft pins without a force cap (a capped one, a finger's hold, gives way at its cap instead).
  static bool givesAsPin(const RowJoint& j);
  static void invertDense(std::vector<double>& a, std::vector<double>& x, size_t n);
  void solveEqualities(double dt);
  // Marks in fixed_ the rows the block's other rows already fix (a string on
  // a ball pinned at its centre, two pins on one point): they take nothing in
  // the step. Relaxed, such a row meets the others' nearly equal aims (each
  // row's at the end of the step, along its own curve) with the impulse that
  // squeezes the difference through the relaxation, a million times the
  // difference's worth; two rows so pressed against each other grow without
  // bound over the steps, and a slight turn of their bodies lets it loose (a
  // cradle's ball pinned to the crossbar and struck by its neighbour flew at
  // the speed cap with the crossbar).
  void findFixedRows();
  // Solves a·x = b in place (a is n×n, row-major); a freedom no row is left to
  // fix (the rows before already hold it) gets 0.
  static void solveDense(std::vector<double>& a, std::vector<double>& b, size_t n);

  std::vector<RowJoint*> members_;
  std::vector<Entry> entries_;
  std::vector<double> a_, b_, lo_, hi_, delta_;
  std::vector<unsigned char> clamped_, fixed_;
  std::vector<const Body*> counted_;
  size_t calls_ = 0;
  size_t rows_ = 0;
};

}  // namespace platform::phys
