/*
 * Checks geometry, colour, rounding and id helpers against values worked out by hand. Several
 * tests walk a table of cases, and results that pass through trigonometry are compared within a
 * small tolerance. Points are in screen coordinates with y growing downward, so a positive angle
 * turns clockwise. The angle getters answer in degrees, while the rotation helpers take radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "mech/util/M.h"
#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

using mech::M;
using Point = M::Point;

namespace {
constexpr double kPi = std::numbers::pi;

void expectNear(const Point& got, const Point& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}
}  // namespace

TEST(M, AnglesAreDegreesOfScreenDirections) {
  struct Case {
    Point p, o;
    double degrees;
  };
  // getAngleP takes the point first and the origin second: (3, 4) seen from (3, 3) is the offset
  // (0, 1), straight down, so 90. M::atan below takes the same two points the other way round.
  const Case cases[] = {
      {{1, 0}, {0, 0}, 0},    {{0, 1}, {0, 0}, 90}, {{0, -1}, {0, 0}, -90},
      {{-1, 0}, {0, 0}, 180}, {{3, 4}, {3, 3}, 90}, {{1, 1}, {0, 0}, 45},
  };
  for (const Case& c : cases) EXPECT_NEAR(M::getAngleP(c.p, c.o), c.degrees, 1e-12) << c.p.x << "," << c.p.y;
  EXPECT_NEAR(M::getAngleP({0, 1}), 90, 1e-12);
  EXPECT_NEAR(M::atan({3, 3}, {3, 4}), 90, 1e-12);
  EXPECT_NEAR(M::toHu(180), kPi, 1e-15);
  EXPECT_NEAR(M::toAngle(kPi / 2), 90, 1e-12);
  EXPECT_EQ(M::sq(-3), 9);
  EXPECT_EQ(M::getXYLen(0, 0, 3, 4), 5);
  EXPECT_EQ(M::getPointLen({1, 1}, {4, 5}), 5);
}

TEST(M, SignedAngleBetweenVectorsIsPositiveClockwise) {
  struct Case {
    Point u, v;
    double degrees;
  };
  // The angle from u to v agrees with atan2(cross, dot): for (1, 0) and (-1, 1) that is atan2(1,
  // -1) = 135 degrees.
  const Case cases[] = {
      {{1, 0}, {0, 1}, 90},    // down is clockwise of right on the screen
      {{1, 0}, {0, -1}, -90},  //
      {{0, 1}, {1, 0}, -90},   //
      {{1, 0}, {1, 0}, 0},     //
      {{1, 0}, {-1, 1}, 135},  //
      {{2, 0}, {1, -1}, -45},  // lengths do not matter
  };
  for (const Case& c : cases) EXPECT_NEAR(M::getAngleP1(c.u, c.v), c.degrees, 1e-12) << c.v.x << "," << c.v.y;
}

TEST(M, RotationsTurnClockwiseOnTheScreen) {
  expectNear(M::rotaPointFromP({1, 0}, {0, 0}, kPi / 2), {0, 1}, "quarter turn");
  expectNear(M::rotaPointFromP({3, 2}, {2, 2}, kPi / 2), {2, 3}, "about a centre");
  expectNear(M::rotaPointFromP({3, 2}, {2, 2}, -kPi), {1, 2}, "half turn back");
  expectNear(M::rotaPoint({0, 1}, kPi / 2), {-1, 0}, "about the origin");
  expectNear(M::getCenP({0, 0}, {4, -2}), {2, -1}, "midpoint");
}

TEST(M, PointsAlongAndBesideALine) {
  struct Case {
    double dist;
    bool toward;
    Point p1, p2, want;
  };
  // The distance is measured from p1, toward p2 or directly away from it, and is not cut at p2: 20
  // along a segment of 10 ends at (20, 0). From (1, 1) to (4, 5) is exactly 5, so that case lands
  // on p2.
  const Case along[] = {
      {5, false, {0, 0}, {10, 0}, {-5, 0}}, {5, true, {0, 0}, {10, 0}, {5, 0}},
      {20, true, {0, 0}, {10, 0}, {20, 0}}, {5, true, {1, 1}, {4, 5}, {4, 5}},
      {3, true, {2, 2}, {2, 2}, {2, 2}},  // no direction: the start point
  };
  for (const Case& c : along)
    expectNear(M::getXianDianByDis(c.dist, c.toward, c.p1, c.p2), c.want, "along " + std::to_string(c.dist));

  // Travelling right, +90° (clockwise) points down the screen; the sides follow the travel.
  expectNear(M::getXianDuanGaoXianDian({0, 0}, {10, 0}, 3, true), {0, 3}, "right, true");
  expectNear(M::getXianDuanGaoXianDian({0, 0}, {10, 0}, 3, false), {0, -3}, "right, false");
  expectNear(M::getXianDuanGaoXianDian({10, 0}, {0, 0}, 3, true), {10, -3}, "left, true");
  expectNear(M::getXianDuanGaoXianDian({0, 0}, {0, 10}, 2, true), {-2, 0}, "down, true");
  expectNear(M::getXianDuanGaoXianDian({1, 1}, {1, 1}, 2, true), {1, 1}, "no direction");

  // The foot is sought on the unbounded line: for (20, 5) the projection factor is 200 / 100 = 2,
  // so the foot (20, 0) lies past the end.
  expectNear(M::getGaoDianFrom3Dian({5, 5}, {0, 0}, {10, 0}), {5, 0}, "foot");
  expectNear(M::getGaoDianFrom3Dian({0, 2}, {0, 0}, {2, 2}), {1, 1}, "foot on a diagonal");
  expectNear(M::getGaoDianFrom3Dian({20, 5}, {0, 0}, {10, 0}), {20, 0}, "foot beyond the ends");
  expectNear(M::getDuiDianP({0, 0}, {1, 0}, {0, 1}), {1, 1}, "opposite corner");
}

TEST(M, SegmentCrossingsAndPolygonContainment) {
  struct Cross {
    Point a, b, c, d;
    bool crosses;
  };
  // In the last pair y = x meets x + y = 20 at (10, 10), the end of the first segment, but the
  // second segment stops at x = 11.
  const Cross crossings[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},   // an X
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true},     // a plus
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false},    // parallel
      {{0, 0}, {4, 0}, {5, -5}, {5, 5}, false},     // short of the other
      {{0, 0}, {10, 10}, {20, 0}, {11, 9}, false},  // lines cross, segments do not
  };
  for (const Cross& c : crossings)
    EXPECT_EQ(M::checkJPIsInABCD(c.a, c.b, c.c, c.d), c.crosses) << c.c.x << "," << c.c.y;

  // The right side of quad slants from x = 10 to x = 12. At y = 9 it stands at 11.8, so (11, 9) is
  // inside; at y = 1 it stands at 10.2, so (11, 1) is outside although the bounding box holds it.
  const std::vector<Point> quad = {{0, 0}, {10, 0}, {12, 10}, {-2, 10}};
  const std::vector<Point> concave = {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};
  EXPECT_TRUE(M::checkPolygonPointArr2({5, 5}, quad));
  EXPECT_TRUE(M::checkPolygonPointArr2({11, 9}, quad));
  EXPECT_FALSE(M::checkPolygonPointArr2({11, 1}, quad));
  EXPECT_FALSE(M::checkPolygonPointArr2({5, 8}, concave));  // in the notch
  EXPECT_TRUE(M::checkPolygonPointArr2({1, 8}, concave));
  EXPECT_FALSE(M::checkPolygonPointArr2({0, 0}, {}));
}

TEST(M, BoundsAndDisplayHelpers) {
  EXPECT_EQ(M::getPArrRect({{3, -1}, {-2, 4}, {1, 1}}), (M::Rectangle{-2, -1, 5, 5}));
  EXPECT_EQ(M::getPArrRect({}), M::Rectangle{});

  auto box = platform::display::Sprite::create();
  auto a = platform::display::Quad::create(1, 1), b = platform::display::Quad::create(1, 1);
  a->setX(7), a->setY(-3);
  box->addChild(a), box->addChild(b);
  EXPECT_EQ(M::getSPPoint(*a), (Point{7, -3}));
  auto children = M::getAllChildren(*box);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], a);
  children.clear();  // a new list: the container keeps its children
  EXPECT_EQ(box->numChildren(), 2);
}

TEST(M, ColoursAndRounding) {
  EXPECT_EQ(M::generateFromRGBComponent({255, 128, 0}), 0xFF8000u);
  EXPECT_EQ(M::generateFromRGBComponent({0, 0, 255}), 0x0000FFu);
  for (int i = 0; i < 100; ++i) EXPECT_LE(M::getRandColor(), 0xFFFFFFu);

  struct Case {
    double value;
    int digits;
    double want;
  };
  // Ties go upward below zero too: -0.25 at one digit becomes -2.5, plus 0.5 is -2.0, floored to
  // -2, hence -0.2.
  const Case cases[] = {
      {2.375, 2, 2.38}, {-0.25, 1, -0.2}, {2.5, 0, 3},      {-2.5, 0, -2},
      {2.5, 1, 2.5},    {1.04, 1, 1.0},   {-1.26, 1, -1.3}, {123.456, 0, 123},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(M::getNumJie(c.value, c.digits), c.want) << c.value;
}

TEST(M, UniqueIdsNeverRepeatAndAreNeverZero) {
  platform::core::Context::current().reset();
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = M::getUniqueID();
    EXPECT_NE(id, "0");
    // insert answers false for a value already in the set, so a repeat among the 1000 ids fails
    // and prints that id.
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
}
