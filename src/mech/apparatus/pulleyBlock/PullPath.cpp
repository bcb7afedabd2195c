/*
 * Works out the rope from the wheel counts. `build` takes both columns from `column`, chains their
 * wheels in rope order, and derives the exit side, n and the rest height from that chain.
 * `weights` then uses the finished path to turn a load into masses, so it depends on `dan`, `n`
 * and the last wheel agreeing.
 */
#include "mech/apparatus/pulleyBlock/PullPath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mech/model/MechConst.h"

namespace mech {

double PullPath::wheelSize(int type) { return type == 3 ? 56 : type == 2 ? 44 : 32; }

bool PullPath::allowed(int top, int bottom) {
  return top >= 0 && top <= 3 && bottom >= 0 && bottom <= 3 && std::abs(top - bottom) <= 1 &&
         top + bottom > 0;
}

// A count outside 1..3 gives an empty list, which is how `build` gets the empty side of a
// single-wheel block.
std::vector<PullPath::Wheel> PullPath::column(int count, bool upper) {
  // Child order, type and y in the column: the wider wheels stand inside, so
  // the strands between the blocks never cross.
  static const Wheel kUpper[3][3] = {{{true, 0, 1, 0}},
                                     {{true, 0, 2, 70}, {true, 1, 1, 0}},
                                     {{true, 0, 3, 120}, {true, 1, 2, 70}, {true, 2, 1, 0}}};
  static const Wheel kLower[3][3] = {{{false, 0, 1, 0}},
                                     {{false, 0, 2, -8}, {false, 1, 1, 59}},
                                     {{false, 0, 3, -16}, {false, 1, 2, 37}, {false, 2, 1, 104}}};
  std::vector<Wheel> out;
  if (count < 1 || count > 3) return out;
  for (int i = 0; i < count; ++i) out.push_back((upper ? kUpper : kLower)[count - 1][i]);
  return out;
}

// For two wheels the pictures span 48..92 and -16..16, so the height is 92 + 16 = 108.
double PullPath::upperHeight(int top) {
  const auto c = column(top, true);
  if (c.empty()) return 0;
  double lo = 1e9, hi = -1e9;
  for (const auto& w : c) {
    lo = std::min(lo, w.y - wheelSize(w.type) / 2);
    hi = std::max(hi, w.y + wheelSize(w.type) / 2);
  }
  return hi - lo;
}

std::optional<PullPath> PullPath::build(int top, int bottom, int linkType) {
  if (!allowed(top, bottom)) return std::nullopt;
  PullPath p;
  const auto t = column(top, true), b = column(bottom, false);
  if (top == 1 && bottom == 0) {
    p.dan = Dan::FixedOnly;
    p.path = {t[0]};
  } else if (top == 0 && bottom == 1) {
    p.dan = Dan::MovableOnly;
    p.path = {b[0]};
  } else if (top == bottom) {
    // Two and two tied above gives t0 b0 t0 b1 t1: four passes, n = 4. Tied below gives b0 t0 b0
    // t1 b1, whose pulled strand also carries the lower block, so n = 5.
    const bool upperFirst = linkType != 1;
    p.path = {upperFirst ? t[0] : b[0]};
    for (int i = 0; i < top; ++i) {
      p.path.push_back(upperFirst ? b[i] : t[i]);
      p.path.push_back(upperFirst ? t[i] : b[i]);
    }
    p.firstSide = upperFirst ? Side::Left : Side::Right;
  } else if (top > bottom) {
    p.path = {b[0]};
    for (int i = 0; i < bottom; ++i) {
      p.path.push_back(t[i]);
      p.path.push_back(b[i]);
    }
    p.path.push_back(t[top - 1]);
    p.firstSide = Side::Right;
  } else {
    p.path = {t[0]};
    for (int i = 0; i < top; ++i) {
      p.path.push_back(b[i]);
      p.path.push_back(t[i]);
    }
    p.path.push_back(b[bottom - 1]);
    p.firstSide = Side::Left;
  }
  if (p.dan == Dan::Compound) {
    // Each wheel after the first is entered on one side and left on the other.
    const int passes = static_cast<int>(p.path.size()) - 1;
    p.exitSide = passes % 2 == 1 ? (p.firstSide == Side::Left ? Side::Right : Side::Left) : p.firstSide;
    p.n = passes + (p.pullsUp() ? 1 : 0);
  } else {
    p.exitSide = Side::Right;
    p.n = p.dan == Dan::MovableOnly ? 2 : 1;
  }
  // Two upper and one lower wheel have n = 3, so restY = 50 + 108 + 750 / 3 + 73 = 481.
  p.restY = kColumnTop + upperHeight(top) + kAllLen / p.n + kRestGap;
  return p;
}

PullPath::Weights PullPath::weights(double load) const {
  Weights w;
  const double m1 = kHookMass;
  switch (dan) {
    case Dan::Compound:
      w.theoretical = load / n;
      // Pulling down, the hook's 5 g helps the hand, so it is added: load 100 with n = 2 gives 55.
      // Pulling up, the hand also lifts the hook, so it is subtracted: load 90 with n = 3 gives
      // 25. The 0.1 floor keeps the mass positive when load / n is below the hook's mass.
      if (load < m1) w.counterweight = m1;
      else if (pullsUp()) w.counterweight = std::max(0.1, load / n - m1);
      else w.counterweight = load / n + m1;
      break;
    case Dan::FixedOnly:
      // The load hangs on the counterweight itself; the two rope ends balance.
      w.theoretical = load;
      w.loadHookMass = 0.5;
      // 4.5 g plus the load hook's 0.5 g equals the pull hook's 5 g.
      w.counterweight = m1 - 0.5;
      break;
    case Dan::MovableOnly:
      w.theoretical = load / 2;
      // Never below 5 g: load 40 gives 15, but load 16 would give 3 and is raised to 5.
      w.counterweight = load / 2 - m1 > m1 ? load / 2 - m1 : m1;
      break;
  }
  return w;
}

double PullPath::newtons(double grams, double gy) { return grams * gy / MechConst::QX_WORLD_GRAVITY_PER_N * 0.001; }

std::string PullPath::distanceText(double d) {
  // Three px make one millimetre, so 10 px reads "3.3mm". A tiny negative distance rounds to minus
  // zero, which the next step prints as plain 0.
  const double tenths = std::round(d / 3 * 10) / 10;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", tenths == 0 ? 0.0 : tenths);
  return std::string(buf) + "mm";
}

// Choosing 0 against 3 gives 1, and choosing 3 against 0 gives 2.
int PullPath::follow(int chosen, int other) {
  if (other < chosen - 1) other = chosen - 1;
  else if (other > chosen + 1) other = chosen + 1;
  if (chosen == 0 && other == 0) other = 1;
  return other;
}

}  // namespace mech
