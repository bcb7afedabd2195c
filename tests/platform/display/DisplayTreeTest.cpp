// Bounds, hit tests and point conversion under rotation, pivot, scale and
// skew; the child list of containers.

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform::display {
namespace {

// Checks the geometry and child lists of display objects without drawing anything. Small trees of
// sprites and quads are built, and their bounds, converted points and hit tests are compared with
// values worked out by hand. Rotations are in radians and y points down, so a positive angle turns
// clockwise. The remaining tests cover the order and ownership rules of containers, the stage
// height derived from a window size, and the range a rotation is kept in.
constexpr double pi = std::numbers::pi;

// Compares with a tolerance because the sine and cosine of pi / 2 are not exact in floating point.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(DisplayTreeTest, BoundsFollowPivotScaleAndRotation) {
  struct Case {
    const char* what;
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Rectangle expected;  // of a 100 × 50 quad in the parent
  };
  // An object's x and y say where its pivot lands. Scaled about the pivot: left is 100 − 50 × 2 =
  // 0 and top is 100 − 25 × 0.5 = 87.5. The quarter turn sends (x, y) to (−y, x), so 100 × 50
  // covers x from −50 to 0 and y from 0 to 100.
  const Case cases[] = {
      {"plain", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
      {"pivot at the centre", 100, 100, 50, 25, 1, 1, 0, {50, 75, 100, 50}},
      {"scaled about the pivot", 100, 100, 50, 25, 2, 0.5, 0, {0, 87.5, 200, 25}},
      {"quarter turn clockwise", 0, 0, 0, 0, 1, 1, pi / 2, {-50, 0, 50, 100}},
      {"half turn about the centre", 100, 100, 50, 25, 1, 1, pi, {50, 75, 100, 50}},
      {"mirrored", 0, 0, 0, 0, -1, 1, 0, {-100, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto parent = Sprite::create();
    auto q = Quad::create(100, 50);
    parent->addChild(q);
    q->setX(c.x);
    q->setY(c.y);
    q->setPivotX(c.pivotX);
    q->setPivotY(c.pivotY);
    q->setScaleX(c.scaleX);
    q->setScaleY(c.scaleY);
    q->setRotation(c.rotation);
    Rectangle r = q->getBounds(parent.get());
    expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // The width is that of the bounds in the parent, not of the untransformed quad: 50 after the
    // quarter turn, and still a positive 100 when mirrored.
    EXPECT_NEAR(q->width(), c.expected.width, 1e-9);
  }
}

TEST(DisplayTreeTest, NestedSpacesConvertBothWaysAndBoundsTakeAnySpace) {
  auto stage = Stage::create();
  auto outer = Sprite::create();
  outer->setX(300);
  outer->setY(200);
  outer->setRotation(pi / 2);
  auto inner = Sprite::create();
  inner->setScale(2);
  auto q = Quad::create(10, 10);
  q->setX(5);
  stage->addChild(outer);
  outer->addChild(inner);
  inner->addChild(q);

  Point g = q->localToGlobal({0, 0});  // (5, 0) ×2 = (10, 0), turned to (0, 10), moved
  EXPECT_NEAR(g.x, 300, 1e-9);
  EXPECT_NEAR(g.y, 210, 1e-9);
  Point back = q->globalToLocal(g);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // In outer's units the quad spans x 10 to 30 and y 0 to 20. Turned, that is x −20 to 0 and y 10
  // to 30, and outer's position adds (300, 200).
  expectRect(q->getBounds(stage.get()), 280, 210, 20, 20);
  expectRect(q->getBounds(inner.get()), 5, 0, 10, 10);
  expectRect(outer->getBounds(q.get()), 0, 0, 10, 10);  // from a parent into a child's space
  // In its own space an object's position and rotation do not count; only the child's scale does:
  // (5, 0, 10, 10) × 2.
  expectRect(outer->getBounds(outer.get()), 10, 0, 20, 20);
  EXPECT_EQ(q->stage(), stage.get());
  EXPECT_EQ(Sprite::create()->stage(), nullptr);

  outer->setSkewX(0.3);  // skew is part of the transform too
  Point s = q->localToGlobal({3, 4});
  Point sb = q->globalToLocal(s);
  EXPECT_NEAR(sb.x, 3, 1e-9);
  EXPECT_NEAR(sb.y, 4, 1e-9);
}

TEST(DisplayTreeTest, HitTestFindsTheTopmostAndHonoursFlagsForTouches) {
  auto stage = Stage::create(2048, 1536);
  auto layer = Sprite::create();
  auto bottom = Quad::create(100, 100);
  auto top = Quad::create(100, 100);
  top->setX(50);
  top->setRotation(pi / 4);  // a diamond-ish square turned about its corner at (50, 0)
  layer->addChild(bottom);
  layer->addChild(top);
  stage->addChild(layer);

  // Seen from the corner at (50, 0), this point turns back to a negative x in the top square's own
  // units, so it misses that square.
  EXPECT_EQ(stage->hitTest({10, 10}, true), bottom.get());
  EXPECT_EQ(stage->hitTest({50, 60}, true), top.get());      // inside the turned square, over the bottom one
  EXPECT_EQ(stage->hitTest({500, 500}, true), stage.get());  // empty stage space
  // The stage answers for empty space only within its own area; outside it there is no target.
  EXPECT_EQ(stage->hitTest({-1, 10}, true), nullptr);

  top->setVisible(false);
  EXPECT_EQ(stage->hitTest({50, 60}, true), bottom.get());
  EXPECT_EQ(stage->hitTest({50, 60}, false), top.get());  // a plain point test ignores the flags
  // Switching off the parent takes the whole branch out of touch tests, though the quads
  // themselves are still touchable.
  layer->setTouchable(false);
  EXPECT_EQ(stage->hitTest({10, 10}, true), stage.get());
  EXPECT_EQ(layer->hitTest({10, 10}, false), bottom.get());

  layer->setTouchable(true);
  layer->setClipRect(Rectangle{0, 0, 20, 20});
  EXPECT_EQ(stage->hitTest({30, 30}, true), stage.get());
  // The clip also limits the bounds: the 100 × 100 content counts only as far as the 20 × 20
  // rectangle.
  expectRect(layer->getBounds(stage.get()), 0, 0, 20, 20);
}

TEST(DisplayTreeTest, ContainersKeepOrderMoveChildrenAndRefuseCycles) {
  auto a = Sprite::create(), b = Sprite::create();
  auto q1 = Quad::create(1, 1), q2 = Quad::create(1, 1), q3 = Quad::create(1, 1);
  q1->setName("one");
  q2->setName("two");
  q3->setName("three");
  a->addChild(q1);
  a->addChild(q2);
  a->addChildAt(q3, 0);
  EXPECT_EQ(a->getChildAt(0), q3);
  // A negative index counts from the end. The order here is q3, q1, q2.
  EXPECT_EQ(a->getChildAt(-1), q2);
  EXPECT_EQ(a->getChildByName("one"), q1);
  a->swapChildren(q3.get(), q2.get());
  // The swap exchanges only the two places, giving q2, q1, q3.
  EXPECT_EQ(a->getChildIndex(q2.get()), 0);
  a->setChildIndex(q2.get(), 5);  // clamped to the top
  EXPECT_EQ(a->getChildIndex(q2.get()), 2);
  a->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.name() < r.name(); });
  EXPECT_EQ(a->getChildAt(0)->name(), "one");
  EXPECT_EQ(a->getChildAt(2)->name(), "two");

  b->addChild(q1);  // moves
  EXPECT_EQ(a->numChildren(), 2);
  EXPECT_EQ(q1->parent(), b.get());
  a->addChild(b);
  EXPECT_TRUE(a->contains(q1.get()));
  // Accepting this would make each container an ancestor of the other. The refusal leaves the tree
  // as it was: a has no parent and b still holds only q1.
  b->addChild(a);  // a is b's parent: refused
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->numChildren(), 1);

  q1->removeFromParent();
  EXPECT_EQ(q1->parent(), nullptr);
  a->removeChildren();
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(b->parent(), nullptr);
  // Removing an object that is not a child gives null and changes nothing.
  EXPECT_EQ(a->removeChild(q1.get()), nullptr);
}

TEST(DisplayTreeTest, StageHeightFollowsTheWindowTruncated) {
  struct Case {
    int w, h, expected;
  };
  // The stage is 2048 units wide, so the height is 2048 × h / w: for 1366 × 768 that is 1151.4,
  // cut to 1151. A window of zero width gives 0 instead of a division by zero.
  for (const Case& c : {Case{1024, 768, 1536}, Case{2000, 1000, 1024}, Case{1366, 768, 1151},
                        Case{800, 600, 1536}, Case{1920, 1080, 1152}, Case{0, 10, 0}}) {
    EXPECT_EQ(Stage::logicalHeight(c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
}

TEST(DisplayTreeTest, RotationStaysWithinHalfATurnEachWay) {
  auto q = Quad::create(1, 1);
  q->setRotation(3 * pi / 2);
  // Whole turns are taken off or added until the angle fits: 3π/2 − 2π and −5π/2 + 2π are both
  // −π/2.
  EXPECT_NEAR(q->rotation(), -pi / 2, 1e-12);
  q->setRotation(-5 * pi / 2);
  EXPECT_NEAR(q->rotation(), -pi / 2, 1e-12);
}

}  // namespace
}  // namespace platform::display
