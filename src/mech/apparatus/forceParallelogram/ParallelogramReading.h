#pragma once
// ParallelogramReading: the pure model behind the force-parallelogram board.
// A scale's pull becomes an arrow from the ring's centre, 100 px per newton,
// in the direction from the ring to the scale; two pulls give the
// parallelogram's far corner and the resultant. Strokes are walked unit by
// unit, cut where they leave the board's square, dashed 3 px on and 3 px off.
// All points in board coordinates (px, y down, the board's centre at 0, 0).

#include <cmath>
#include <string>
#include <vector>

#include "platform/phys/Vec2.h"

namespace mech {

class ParallelogramReading {
 public:
  using Vec2 = platform::phys::Vec2;
  // Arrow length per newton (px).
  static constexpr double kLineSpace = 100;
  // Half the board's side (px): strokes are cut outside |x|, |y| <= kHalf.
  static constexpr double kHalf = 450;
  // Barb length of an arrowhead (px).
  static constexpr double kBarb = 0.2 * kLineSpace;
  // Dash period and drawn share (px).
  static constexpr int kDashPeriod = 6, kDashOn = 3;

  // One scale's pull: start the ring's centre, end the arrow's tip, u the
  // unit vector of the pull, f the reading (N); add once it was read.
  struct Pull {
    Vec2 start, end, u;
    double f = 0;
    bool add = false;
  };
  struct Segment {
    Vec2 a, b;
  };

  // The pull of a scale reading f N whose body is at scaleAt, on a ring
  // centred at ring. A reading that is not finite counts as 0; a scale on
  // the ring's centre pulls nowhere.
  static Pull pull(Vec2 ring, Vec2 scaleAt, double f);
  // The parallelogram's corner opposite the ring: T1 + u2 f2 100.
  static Vec2 resultantTip(const Pull& p1, const Pull& p2);
  // The resultant of two pulls (N), as the board labels it: |C - O| / 100.
  static double resultant(const Pull& p1, const Pull& p2);

  // A reading as the board writes it: at most two decimals, trailing
  // zeros dropped ("3.5", "3", "2.25").
  static std::string shortest(double f);
  // Two decimals always ("5.00").
  static std::string twoDecimals(double f);

  // The drawn pieces of a line from `from` to `to`, cut to the board.
  static std::vector<Segment> stroke(Vec2 from, Vec2 to, bool dashed);
  // The two barbs of an arrowhead at tip for an arrow along u (30° either
  // side of backwards), cut to the board.
  static std::vector<Segment> arrowHead(Vec2 tip, Vec2 u);
  // A solid arrow from `from` to `to` with its head: the stroke and barbs.
  static std::vector<Segment> arrow(Vec2 from, Vec2 to);

  // A label to place: the arrow's tip it names, the arrow's direction (a
  // unit vector; zero for a label that keeps its place), its size, and
  // whether it stays where it is (the ring's "O").
  struct Label {
    Vec2 tip, dir;
    double w = 0, h = 0;
    bool fixed = false;
  };
  // Gap between a label and its arrow's tip, and between two labels (px).
  static constexpr double kLabelGap = 6;
  // The labels' centres: each just beyond its arrow's tip along the arrow,
  // then pushed apart (fixed ones stay) until no two overlap.
  static std::vector<Vec2> placeLabels(const std::vector<Label>& labels);
  // The text of a pull's size: its magnitude, for the arrow already points
  // the way the force acts ("0.09", never "-0.09").
  static std::string magnitude(double f) { return shortest(std::abs(f)); }

  static bool inside(Vec2 p) { return p.x >= -kHalf && p.x <= kHalf && p.y >= -kHalf && p.y <= kHalf; }
};

}  // namespace mech
