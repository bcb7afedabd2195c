#pragma once
// The engine's step, with one change to its contact solve: a contact of two
// points (a box face on a face) has its two normal impulses, and its two
// position-correction impulses, solved together as one small
// complementarity problem in every iteration, with the friction of both
// points solved first. Solved one point after the other, the first point
// carries the load alone for a moment and tips the box; across a stack the
// tipping never converges out and a column of boxes rocks, creeps and falls.
// Contacts of one point, and two points that nearly coincide, keep the
// engine's own solve.
//
// Two more for stacks of free bodies. A body coming down on another gets a
// contact ahead of touching, solved with the engine's, so that a step's
// motion never carries it deep into the other before the engine sees them
// touch (no listener hears of it). And a deep stack, while anything moves,
// gets further sweeps over the contacts that hold it up, then each body set
// onto the ones it rests on from the ground up, so that a tall column takes
// its weight and a landing's blow within the step instead of sinking into
// itself and ringing. The contacts ahead only ever slow a closing, and the
// setting only ever takes energy from the body it sets.

struct cpSpace;

namespace platform::phys {

class ContactSolver {
 public:
  // One step of dt seconds, otherwise exactly as the engine takes it
  // (callbacks, joints, caches and their order unchanged).
  static void step(cpSpace* space, double dt);

  // Two points are solved together while their system's condition number
  // stays below this (points nearly on top of each other exceed it).
  static constexpr double kMaxCondition = 1000;
  // A stack is deep when more bodies high than the iterations over this
  // share. Its contacts are then swept at least kSweepsPerLevel times for
  // each body of its height (the others keep the step's iterations), at
  // most kMaxFurtherSweeps beyond the step's iterations. A stack that the
  // step's own iterations already sweep that often (20 high at 40) is left
  // to them: the solve holds it alone.
  static constexpr int kDeepStackShare = 4;
  static constexpr int kSweepsPerLevel = 2;
  static constexpr int kMaxFurtherSweeps = 160;
  // px/s: while no body moves faster, stacks are left to the solve alone.
  static constexpr double kStillSpeed = 1;
};

}  // namespace platform::phys
