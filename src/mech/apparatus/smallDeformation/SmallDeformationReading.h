#pragma once
// SmallDeformationReading: the small-deformation set-up's optical lever as
// plain geometry. The pen's beam reflects off the left face of mirror 2,
// runs back to the right face of mirror 1 and leaves towards the upright
// ruler. Pressing the desk turns mirror 1 by +kPressTurn and mirror 2 by
// -kPressTurn; two reflections turn the outgoing beam by twice the angle
// between the mirrors, 0.02 rad clockwise, and the spot moves down the
// ruler. Units px and rad, screen axes (y down, a positive turn clockwise);
// points in any one frame (the desk's own or the world's).

#include <optional>
#include <vector>

#include "platform/phys/Vec2.h"

namespace mech::smallDeformation {

class SmallDeformationReading {
 public:
  using Vec2 = platform::phys::Vec2;
  // The layout in the desk's coordinates: the mirrors' centres, the pen's
  // centre (the unit places it), its turn and how far ahead of its centre
  // the tip stands.
  static constexpr Vec2 kMirror1At{390, 75}, kMirror2At{850, 165}, kPenAt{145, 285};
  static constexpr double kMirrorW = 50, kMirrorH = 100;
  static constexpr double kPenTurn = -0.19634954084936207;  // -pi/16: rising 11.25 deg to the right
  static constexpr double kPenReach = 130;
  static constexpr double kPressTurn = 0.005;  // rad each mirror turns while the desk is pressed

  // A mirror: a 50 x 100 block about `centre`, turned by `turn`, reflecting
  // on every face.
  struct Mirror {
    Vec2 centre;
    double turn = 0;
  };
  // The ruler's reading face: a segment through `centre` along `axis`
  // (unit), halfLength px each side.
  struct Screen {
    Vec2 centre;
    Vec2 axis;
    double halfLength;
  };
  struct Path {
    std::vector<Vec2> points;  // the tip, every reflection, then the end
    Vec2 out;                  // the last segment's direction (unit)
    std::optional<Vec2> spot;  // where the beam meets the screen
  };

  // The beam from `tip` along `dir` among the mirrors, reflected at most
  // kMaxReflections times; it ends on the screen, or runs off `reach` px.
  static constexpr int kMaxReflections = 8;
  static Path trace(Vec2 tip, Vec2 dir, const std::vector<Mirror>& mirrors, const Screen& screen,
                    double reach = 4000);
  // The set-up with its desk's origin at `desk`, mirror 1 turned by `turn1`
  // and mirror 2 by `turn2`.
  static Path deskPath(Vec2 desk, double turn1, double turn2, const Screen& screen);
  // The spot's distance along the screen's axis from its centre; empty when
  // the beam misses the screen.
  static std::optional<double> along(const Path& path, const Screen& screen);
};

}  // namespace mech::smallDeformation
