#pragma once
// PullPath: the pulley block's rope, worked out from its wheel counts alone:
// which combinations exist, the wheels the rope runs over in order, where
// its fixed end is tied, the side it leaves the last wheel, the number n of
// strands that carry the lower block, the counterweight that makes holding
// the pull end take load / n, the rest height of the lower block and the
// distance text. Pure: no display and no body; PullComp asks and draws.
//
// Apparatus coordinates: origin at the mount's centre, y down, px; masses g.

#include <optional>
#include <string>
#include <vector>

namespace mech {

struct PullPath {
  // Rope budget: the pulley joint's maximum (px).
  static constexpr double kAllLen = 750;
  // The upper wheel column's top, and the gap under the rope budget's share
  // to the lower column's rest height (px).
  static constexpr double kColumnTop = 50, kRestGap = 73;
  // The pull hook's own mass (g).
  static constexpr double kHookMass = 5;
  // Tie points below an upper wheel and above a lower wheel (px past the rim).
  static constexpr double kTieBelow = 38, kTieAbove = 36;
  // Wheel picture sizes (square, px) by wheel type 1..3.
  static double wheelSize(int type);

  // 1: one upper wheel alone, 2: one lower wheel alone, 0: every other.
  enum class Dan { Compound = 0, FixedOnly = 1, MovableOnly = 2 };
  enum class Side { Left, Right };

  struct Wheel {
    bool upper = true;
    int index = 0;  // t_i or b_i: 0 is the inner wheel of its block
    int type = 1;   // picture size 1..3
    double y = 0;   // centre in its column (px)
  };

  // A combination the popup offers: both counts 0..3, at most one apart,
  // not both 0. Others have no wheel for the rope to start from.
  static bool allowed(int top, int bottom);
  // The wheels of one column in child order (t0/b0 first).
  static std::vector<Wheel> column(int count, bool upper);
  // Height of the upper column: the span of its wheel pictures, 0 without.
  static double upperHeight(int top);

  Dan dan = Dan::Compound;
  // The rope's wheels in order; the first entry of a compound block only
  // names where the fixed end is tied.
  std::vector<Wheel> path;
  // The side of the first wheel the rope enters from (compound blocks).
  Side firstSide = Side::Left;
  // The side of the last wheel the pulled strand leaves.
  Side exitSide = Side::Right;
  // Strands carrying the lower block (the load's divisor); 1 for a single
  // fixed pulley, where the load is shown whole.
  int n = 1;
  // Rest y of the lower column in the apparatus.
  double restY = 0;

  // The path for a combination; none for one that is not allowed.
  static std::optional<PullPath> build(int top, int bottom, int linkType);
  // The pulled strand leaves a lower wheel, so it goes up and moves with it.
  bool pullsUp() const { return !path.empty() && !path.back().upper; }

  // What the block sets each frame for a load M (g): the counterweight's
  // mass and the mass behind the theoretical force on a hooked scale.
  struct Weights {
    double counterweight = kHookMass;
    double theoretical = 0;
    double loadHookMass = -1;  // the load hook's mass when the block sets it; negative: untouched
  };
  Weights weights(double load) const;
  // Newtons a scale is told for s grams at gravity gy (units/s²).
  static double newtons(double grams, double gy);
  // The lower column's y when `pulled` px of rope have left the exit point.
  double lowerY(double pulled) const { return restY - pulled / n; }
  // The distance track's text for d px: tenths of a millimetre, shortest form.
  static std::string distanceText(double d);
  // The popup's rule: when one count becomes `chosen`, the other count
  // follows so that they differ by at most one and are not both 0.
  static int follow(int chosen, int other);
};

}  // namespace mech
