#pragma once
// M: plane geometry, angles, colours and small conveniences that the tools,
// apparatus and cores share. Points are stage points (x right, y down).
// Angles returned are degrees of atan2(dy, dx) in -180..180 (0 right, 90
// down); rotations take radians, and a positive angle turns clockwise on the
// screen, as display objects and bodies turn. A direction becomes an image
// rotation as toHu(angle - 90).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform::display

namespace mech {

class M {
 public:
  using Point = platform::display::Point;
  using Rectangle = platform::display::Rectangle;

  // Distance from a to b.
  static double getPointLen(const Point& a, const Point& b);
  // Distance from (x1, y1) to (x2, y2).
  static double getXYLen(double x1, double y1, double x2, double y2);
  static double sq(double x) { return x * x; }
  // Degrees to radians, and back.
  static double toHu(double degrees);
  static double toAngle(double radians);

  // Direction of p - o in degrees.
  static double getAngleP(const Point& p, const Point& o = {0, 0});
  // Direction of p2 - p1 in degrees.
  static double atan(const Point& p1, const Point& p2);
  // The signed angle in degrees (-180..180) that turns vector u onto v;
  // positive when v lies clockwise of u on the screen.
  static double getAngleP1(const Point& u, const Point& v);

  // p turned about c by a radians (clockwise on the screen for a > 0).
  static Point rotaPointFromP(const Point& p, const Point& c, double a);
  // p turned about the origin.
  static Point rotaPoint(const Point& p, double a);
  // Midpoint of a and b.
  static Point getCenP(const Point& a, const Point& b);

  // The point on the line p1-p2 at distance `dist` from p1: towards p2 when
  // `toward`, else on the far side of p1. Equal points give p1.
  static Point getXianDianByDis(double dist, bool toward, const Point& p1, const Point& p2);
  // The point at distance h from p on the perpendicular to p→q: `side` true
  // takes p→q turned by +90° (clockwise on the screen), false the other side.
  // Equal points give p.
  static Point getXianDuanGaoXianDian(const Point& p, const Point& q, double h, bool side);
  // Foot of the perpendicular from p to the line through a and b (a when a = b).
  static Point getGaoDianFrom3Dian(const Point& p, const Point& a, const Point& b);
  // a + b - c: the corner opposite c of the parallelogram c, a, b.
  static Point getDuiDianP(const Point& c, const Point& a, const Point& b);

  // True when segment a-b and segment c-d meet (touching ends and overlaps
  // on one line count as meeting).
  static bool checkJPIsInABCD(const Point& a, const Point& b, const Point& c, const Point& d);
  // True when p lies inside the polygon with corners `verts` in order (even-odd
  // rule; a point on an edge may fall either way).
  static bool checkPolygonPointArr2(const Point& p, const std::vector<Point>& verts);
  // The smallest axis-aligned rectangle holding every point (empty at 0, 0
  // for no points).
  static Rectangle getPArrRect(const std::vector<Point>& points);

  // A new point at the object's position.
  static Point getSPPoint(const platform::display::DisplayObject& obj);
  // The container's children in index order (a new list).
  static std::vector<std::shared_ptr<platform::display::DisplayObject>> getAllChildren(
      const platform::display::DisplayObjectContainer& container);

  // 0xRRGGBB from [r, g, b] (each 0-255).
  static std::uint32_t generateFromRGBComponent(const std::array<int, 3>& rgb);
  // A random colour 0x000000..0xFFFFFF.
  static std::uint32_t getRandColor();
  // `value` rounded to `digits` decimals, halves towards positive infinity
  // (2.375 → 2.38, -0.25 → -0.2).
  static double getNumJie(double value, int digits);
  // A text no earlier call gave during the run, never "0".
  static std::string getUniqueID();
};

}  // namespace mech
