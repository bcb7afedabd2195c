/*
 * Draws circles and rectangles with one drag each and compares the body that lands on the bench
 * with the distance dragged. A size has to pass a minimum, is held to a maximum and is cut to
 * whole units before the shape arrives in BenchDouble::added, where the tests pick it up. The
 * preview label goes by the size before that cut, so label and shape can differ by a fraction. The
 * list is shared by all drags, so the tests with several cases empty it before each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mech/manager/tool/CircleToolManager.h"
#include "mech/manager/tool/RectToolManager.h"
#include "mech/tools/ToolFixture.h"
#include "mech/body/Box.h"
#include "mech/body/Circle.h"
#include "platform/display/TextField.h"
#include "platform/phys/Shape.h"

using namespace mechtest;
using platform::display::TouchPhase;

namespace {
class DrawingToolsTest : public ToolFixture {};
}  // namespace

TEST_F(DrawingToolsTest, CircleSizes) {
  struct Case {
    double drag;
    int radius;  // 0: nothing drawn
  } cases[] = {{30, 0}, {0, 0}, {30.5, 30}, {31.5, 31}, {500, 270}};
  tool("circle");
  // The drag must be longer than 30: exactly 30 draws nothing, while 30.5 passes and is then cut
  // to a radius of 30. The limit is thus tested on the raw distance, before truncation. A drag of
  // 500 stops at 270.
  for (const auto& c : cases) {
    BenchDouble::added.clear();
    drag({{600, 600}, {600 + c.drag, 600}});
    if (!c.radius) {
      EXPECT_TRUE(BenchDouble::added.empty()) << c.drag;
      continue;
    }
    ASSERT_EQ(BenchDouble::added.size(), 1u) << c.drag;
    auto circle = std::dynamic_pointer_cast<mech::Circle>(BenchDouble::added[0]);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->getRadius(), c.radius);
    EXPECT_TRUE(circle->canSelect());
    ASSERT_TRUE(circle->body());
    EXPECT_TRUE(circle->body()->isDynamic());
    EXPECT_EQ(circle->body()->position(), (platform::phys::Vec2{600, 600}));
    EXPECT_DOUBLE_EQ(circle->body()->shapes().at(0)->radius(), c.radius);
    // The skin is drawn with the red dot on top of it.
    ASSERT_TRUE(circle->centreDot());
    // The last child is drawn on top, so the dot has to be added after the skin or the skin would
    // cover it.
    EXPECT_EQ(circle->getChildAt(circle->numChildren() - 1), circle->centreDot());
    EXPECT_TRUE(circle->materialSkin && circle->materialSkin->parent() == circle.get());
  }
}

TEST_F(DrawingToolsTest, TheCircleLabelShowsThePreviewRadiusBeforeTruncation) {
  tool("circle");
  auto circleTool = std::dynamic_pointer_cast<mech::CircleToolManager>(tm().retrieveManager("circle"));
  touch(1, TouchPhase::Began, 600, 600);
  EXPECT_EQ(circleTool->label()->text(), "");
  EXPECT_TRUE(circleTool->label()->parent());
  touch(1, TouchPhase::Moved, 631.5, 600);
  // Three units make a millimetre: 31.5 / 3 = 10.50, and the capped 270 / 3 = 90.00 further down.
  EXPECT_EQ(circleTool->label()->text(), "r = 10.50mm");
  EXPECT_EQ(circleTool->label()->x(), 600);
  touch(1, TouchPhase::Moved, 1500, 600);
  EXPECT_EQ(circleTool->label()->text(), "r = 90.00mm");  // the preview stops at 270
  // The finger lifts at 631.5 after a preview of 270, and the circle built has radius 31: the size
  // comes from where the touch ends, not from the last preview.
  touch(1, TouchPhase::Ended, 631.5, 600);
  EXPECT_FALSE(circleTool->label()->parent());
  ASSERT_EQ(BenchDouble::added.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<mech::Circle>(BenchDouble::added[0])->getRadius(), 31);
}

TEST_F(DrawingToolsTest, ACircleOfAFractionalRadiusIsBuiltWhole) {
  // Here the circle is made without the tool, so the truncation is shown to be the circle's own
  // and not just the tool's.
  for (auto [given, built] : {std::pair{30.9, 30}, std::pair{40.0, 40}}) {
    auto circle = mech::Circle::create(100, 200, given);
    BenchDouble::put(circle, 700, 300);
    EXPECT_EQ(circle->getRadius(), built);
    EXPECT_DOUBLE_EQ(circle->body()->shapes().at(0)->radius(), built);
    // The place it is put at counts, not the 100, 200 given to create.
    EXPECT_EQ(circle->body()->position(), (platform::phys::Vec2{700, 300}));
    EXPECT_FALSE(circle->centreDot()->parent()) << "no dot without a skin";
  }
}

TEST_F(DrawingToolsTest, RectangleSizes) {
  struct Case {
    double dx, dy;
    bool built;
    double w, h, cx, cy;
  } cases[] = {
      {12.9, 400, false, 0, 0, 0, 0},
      {13, -13, true, 13, 13, 606.5, 593.5},
      {1500, 20, true, 900, 20, 1050, 610},
      {-40.7, -60.2, true, 40, 60, 579.65, 569.9},
  };
  tool("rect");
  // Each side needs at least 13 units, so 12.9 by 400 draws nothing, and each stops at 900. The
  // centre lies half the capped but uncut drag from the start: for -40.7 it is 600 - 20.35 =
  // 579.65, although the box is 40 wide. Cutting first would put it at 580.
  for (const auto& c : cases) {
    BenchDouble::added.clear();
    drag({{600, 600}, {600 + c.dx, 600 + c.dy}});
    if (!c.built) {
      EXPECT_TRUE(BenchDouble::added.empty()) << c.dx << "," << c.dy;
      continue;
    }
    ASSERT_EQ(BenchDouble::added.size(), 1u) << c.dx << "," << c.dy;
    auto box = std::dynamic_pointer_cast<mech::Box>(BenchDouble::added[0]);
    ASSERT_TRUE(box && box->body());
    auto b = box->body()->bounds();
    EXPECT_NEAR(b.maxX - b.minX, c.w, 1e-6) << c.dx;
    EXPECT_NEAR(b.maxY - b.minY, c.h, 1e-6) << c.dy;
    EXPECT_NEAR(box->body()->position().x, c.cx, 1e-9);
    EXPECT_NEAR(box->body()->position().y, c.cy, 1e-9);
    EXPECT_TRUE(box->canSelect());
    EXPECT_TRUE(box->body()->isDynamic());
  }
}

TEST_F(DrawingToolsTest, TheRectangleLabelIsCentredOnThePreview) {
  tool("rect");
  auto rectTool = std::dynamic_pointer_cast<mech::RectToolManager>(tm().retrieveManager("rect"));
  touch(1, TouchPhase::Began, 600, 600);
  touch(1, TouchPhase::Moved, 1500, 630);
  auto label = rectTool->label();
  EXPECT_EQ(label->text(), "(w, h) = 300.00mm x 10.00mm");  // 900 at most
  // The label is placed by its top left corner, so half its own size is taken off the middle of
  // the preview, which is 900 by 30 after the cap.
  EXPECT_DOUBLE_EQ(label->x(), 600 + 450 - label->width() / 2);
  EXPECT_DOUBLE_EQ(label->y(), 600 + 15 - label->height() / 2);
  touch(1, TouchPhase::Ended, 1500, 630);
  EXPECT_FALSE(label->parent());
}

TEST_F(DrawingToolsTest, DrawnBodiesFallOntoTheFloorAndRest) {
  tool("rect");
  drag({{600, 600}, {700, 700}});
  tool("circle");
  drag({{1000, 600}, {1040, 600}});
  ASSERT_EQ(BenchDouble::added.size(), 2u);
  frame(240);
  const double floorTop = physics::AppStr::H() - 100;
  auto box = std::dynamic_pointer_cast<mech::MechanicsBase>(BenchDouble::added[0])->body();
  auto ball = std::dynamic_pointer_cast<mech::MechanicsBase>(BenchDouble::added[1])->body();
  // A resting body's centre is half its height above the floor: 50 for the box of 100, and the
  // radius of 40 for the ball. The margin of 2 leaves room for the solver to let them sink in a
  // little.
  EXPECT_NEAR(box->position().y, floorTop - 50, 2);
  EXPECT_NEAR(ball->position().y, floorTop - 40, 2);
  EXPECT_LT(box->velocity().length(), 5);
}
