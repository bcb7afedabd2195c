#pragma once
// CavendishReading: the torsion balance's optical lever as plain geometry.
// A ray leaves the pen's tip, reflects off the mirror's face and ends on
// the ruler's axis; each snapped ball turns the mirror by kTurnPerBall, so
// the reflected ray turns twice as much and its end moves along the ruler.
// Also where a ball lies close enough to a mark to snap. Units px, rad;
// points in the caller's frame (world or the balance's own), y down.

#include <optional>

#include "platform/phys/geom/Vec2.h"

namespace mech::cavendishBalance {

class CavendishReading {
 public:
  using Vec2 = platform::phys::geom::Vec2;
  static constexpr double kSnapRadius = 50;     // a ball closer than this to a mark snaps
  static constexpr double kTurnPerBall = 0.01;  // rad the mirror turns per snapped ball
  // The marks' centres in the balance's coordinates.
  static constexpr Vec2 kMark1{-250, 211}, kMark2{254, 290};

  // The mark (0 or 1) that `p` (balance coordinates) lies strictly within
  // kSnapRadius of, mark 1 first; -1 for none.
  static int nearMark(Vec2 p);

  // The mirror: a segment through `centre` along its long axis `axis`
  // (unit), reflecting on both faces; halfLength px each side.
  struct Mirror {
    Vec2 centre;
    Vec2 axis;
    double halfLength;
  };
  // The ruler's axis: a segment through `centre` along `axis` (unit).
  struct Screen {
    Vec2 centre;
    Vec2 axis;
    double halfLength;
  };
  struct Path {
    Vec2 hit;  // where the ray meets the mirror
    std::optional<Vec2> spot;  // where the reflected ray meets the ruler
    Vec2 out;  // the reflected ray's direction (unit)
  };
  // The ray from `from` along `dir` (unit); empty when it misses the mirror.
  static std::optional<Path> trace(Vec2 from, Vec2 dir, const Mirror& mirror, const Screen& screen);
  // The spot's distance along the ruler's axis from its centre, px; empty
  // when the ray misses the mirror or the ruler.
  static std::optional<double> spotOnRuler(Vec2 from, Vec2 dir, const Mirror& mirror, const Screen& screen);
};

}  // namespace mech::cavendishBalance
