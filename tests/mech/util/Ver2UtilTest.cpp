/*
 * Checks the points laid around a circle, the side vector with its limit, and the box spanned by
 * two corners.
 */
#include <gtest/gtest.h>

#include "mech/util/Ver2Util.h"
#include "platform/phys/Shape.h"

using mech::Ver2Util;
using platform::phys::Vec2;

TEST(Ver2UtilTest, CirclePointsSideVectorsAndBoxes) {
  struct Case {
    double radius;
    size_t points;
  } cases[] = {{19.9, 12}, {20, 61}, {100, 61}};
  for (const auto& c : cases) {
    auto circle = platform::phys::Shape::circle(c.radius);
    auto points = Ver2Util::getWorldVec2ListFromCircle(*circle, {100, 200});
    ASSERT_EQ(points.size(), c.points) << c.radius;
    EXPECT_NEAR(points[0].x, 100 + c.radius, 1e-9);
    EXPECT_NEAR(points[0].y, 200, 1e-9);
  }
  // Each component is limited on its own: 1500 is cut to 900 while -20 stays. Without a third
  // argument the limit is 200.
  EXPECT_EQ(Ver2Util::getSideVec({0, 0}, {1500, -20}, 900), (Vec2{900, -20}));
  EXPECT_EQ(Ver2Util::getSideVec({100, 100}, {-500, 700}), (Vec2{-200, 200}));
  // The corners may come in either order.
  auto box = Ver2Util::getAABBFromVec({50, 80}, {10, 80});
  EXPECT_EQ(box.x, 10);
  EXPECT_EQ(box.y, 80);
  EXPECT_EQ(box.width, 40);
  EXPECT_EQ(box.height, 1) << "a flat box is 1 high";
}
