// Free-hand polygons drawn with the polygon tool on the real bench, and
// picture outlines traced through the alpha iso function.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mech/manager/tool/PolyToolManager.h"
#include "mech/tools/BenchToolFixture.h"
#include "mech/util/BitmapDataIso.h"
#include "platform/phys/Shape.h"

using namespace mechtest;
using platform::phys::Vec2;
using Stroke = std::vector<std::pair<double, double>>;

namespace {

class PolygonToolTest : public BenchToolFixture {
 protected:
  void SetUp() override {
    BenchToolFixture::SetUp();
    tool("poly");
  }
};

// A square of side 100 with its top-left corner at (x, y), as four points.
Stroke square(double x, double y) { return {{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}}; }

}  // namespace

TEST_F(PolygonToolTest, StrokesAndWhatTheyMake) {
  struct Case {
    const char* name;
    Stroke points;
    int shapes;  // -1: nothing added; 0: an empty item outside the world
  } cases[] = {
      {"tap", {{500, 500}}, -1},
      {"two moves", {{500, 500}, {600, 500}, {600, 600}}, -1},
      {"convex", square(500, 500), 1},
      {"C shape",
       {{500, 500}, {700, 500}, {700, 550}, {550, 550}, {550, 650}, {700, 650}, {700, 700}, {500, 700}},
       2},
      {"figure eight", {{500, 500}, {700, 700}, {700, 500}, {500, 700}}, 2},
      {"back along itself", {{500, 500}, {600, 500}, {700, 500}, {550, 500}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore(platform::core::Value::array());
    stroke(c.points);
    const auto drawn = items();
    if (c.shapes < 0) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    auto body = drawn[0]->body();
    ASSERT_TRUE(body);
    if (c.shapes == 0) {
      EXPECT_TRUE(body->shapes().empty());
      EXPECT_FALSE(body->world()) << "an outline without area never enters the world";
      continue;
    }
    EXPECT_EQ(body->world(), &world());
    EXPECT_TRUE(body->isDynamic());
    if (c.shapes == 1)
      EXPECT_EQ(body->shapes().size(), 1u);
    else
      EXPECT_GE(body->shapes().size(), std::size_t(c.shapes)) << "split into convex pieces of one body";
    EXPECT_TRUE(drawn[0]->canSelect());
    EXPECT_TRUE(drawn[0]->canFanshe);
    EXPECT_TRUE(drawn[0]->materialSkin->parent()) << "the aluminium skin is drawn";
  }
}

TEST_F(PolygonToolTest, ADrawnSquareHasItsMassAndInertiaAndRestsOnTheFloor) {
  stroke(square(500, 500));
  ASSERT_EQ(items().size(), 1u);
  auto item = items()[0];
  auto body = item->body();
  // 100 × 100 px of aluminium (density 2.7): area × density × 0.001 grams.
  EXPECT_NEAR(body->mass(), 10000 * 2.7 * 0.001, 1e-9);
  EXPECT_NEAR(body->inertia(), body->mass() * (100.0 * 100 + 100 * 100) / 12, 1e-6);
  EXPECT_NEAR(body->position().x, 550, 1e-9) << "the origin is the centre of mass";
  EXPECT_NEAR(body->position().y, 550, 1e-9);
  // The saved outline is in the body's own frame.
  ASSERT_TRUE(item->points);
  EXPECT_EQ(item->points->front(), (Vec2{-50, -50}));
  frame(150);
  EXPECT_NEAR(body->position().y, physics::AppStr::H() - 100 - 50, 2);
  EXPECT_NEAR(body->velocity().y, 0, 5);
}

TEST_F(PolygonToolTest, EverySnapshotRebuildsThePolygonWhereItStood) {
  const Stroke c = {{500, 500}, {700, 500}, {700, 550}, {550, 550},
                    {550, 650}, {700, 650}, {700, 700}, {500, 700}};
  stroke(c);
  // One undo step: the touch-end snapshot, which holds the aligned polygon.
  ASSERT_EQ(log->snapshots.size(), 1u);
  ASSERT_EQ(items().size(), 1u);
  auto drawn = items()[0]->body();
  const Vec2 at = drawn->position();
  const double mass = drawn->mass();
  const auto shapes = drawn->shapes().size();
  for (const auto& snapshot : log->snapshots) {
    restore(snapshot);
    ASSERT_EQ(items().size(), 1u);
    auto body = items()[0]->body();
    ASSERT_TRUE(body && body->world());
    EXPECT_NEAR(body->worldCOM().x, at.x, 1e-6);
    EXPECT_NEAR(body->worldCOM().y, at.y, 1e-6);
    EXPECT_NEAR(body->mass(), mass, 1e-6);
    EXPECT_EQ(body->shapes().size(), shapes);
    EXPECT_NEAR(body->position().x, at.x, 1e-6) << "it turns about its centre of mass";
    EXPECT_TRUE(items()[0]->canSelect());
  }
  // Turned and moved by the world, it comes back at the same place and angle.
  auto body = items()[0]->body();
  body->setAngularVel(2);
  frame(20);
  const Vec2 moved = body->position();
  const double angle = body->rotation();
  restore(bench->getEquipmentShellDataArray());
  body = items()[0]->body();
  EXPECT_NEAR(body->position().x, moved.x, 1e-6);
  EXPECT_NEAR(body->position().y, moved.y, 1e-6);
  EXPECT_NEAR(body->rotation(), angle, 1e-9);
  EXPECT_TRUE(body->contains(body->localPointToWorld({-40, -40})));
}

// A stroke of more than SIMPLIFY_ABOVE samples becomes a body of a
// simplified outline, within half a unit of the stroke; a shorter one keeps
// every sample.
TEST_F(PolygonToolTest, ALongStrokeIsSimplifiedWithinHalfAUnit) {
  auto ring = [](std::size_t n) {
    Stroke points;
    for (std::size_t i = 0; i < n; ++i) {
      const double a = 2 * M_PI * double(i) / double(n);
      points.emplace_back(1000 + 200 * std::cos(a), 600 + 200 * std::sin(a));
    }
    return points;
  };
  struct Case {
    std::size_t samples;
    bool simplified;
  };
  for (const Case c : {Case{mech::PolyToolManager::SIMPLIFY_ABOVE, false}, Case{3000, true}}) {
    SCOPED_TRACE(c.samples);
    restore(platform::core::Value::array());
    const Stroke stroke = ring(c.samples);
    this->stroke(stroke);
    ASSERT_EQ(items().size(), 1u);
    auto item = items()[0];
    ASSERT_TRUE(item->points && item->body());
    if (!c.simplified) {
      EXPECT_EQ(item->points->size(), c.samples);
      continue;
    }
    EXPECT_LT(item->points->size(), c.samples / 10);
    // Every sample lies within half a unit of the kept outline (in stage px).
    const Vec2 at = item->body()->position();
    double worst = 0;
    for (const auto& [x, y] : stroke) {
      double best = INFINITY;
      const auto& kept = *item->points;
      for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        const Vec2 a = kept[i] + at, b = kept[i + 1] + at;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
      }
      worst = std::max(worst, best);
    }
    EXPECT_LE(worst, mech::PolyToolManager::SIMPLIFY_TOLERANCE + 1e-6);
  }
}

TEST(BitmapDataIsoTest, AlphaBlendsBilinearlyAndClampsToThePicture) {
  platform::render::Pixels picture(2, 2);
  auto alpha = [&](int x, int y, int a) { picture.rgba[(y * 2 + x) * 4 + 3] = std::uint8_t(a); };
  alpha(0, 0, 128);
  alpha(1, 0, 255);
  alpha(0, 1, 0);
  alpha(1, 1, 255);
  mech::BitmapDataIso iso(picture);
  EXPECT_EQ(iso.alphaThreshold, 128);
  EXPECT_DOUBLE_EQ(iso.iso(0, 0), 0) << "alpha 128 lies on the outline";
  EXPECT_DOUBLE_EQ(iso.iso(0, 1), 128);
  EXPECT_DOUBLE_EQ(iso.iso(1, 0), -127);
  EXPECT_DOUBLE_EQ(iso.iso(0.5, 0), -63.5);
  EXPECT_DOUBLE_EQ(iso.iso(0.5, 0.5), (0 - 127 + 128 - 127) / 4.0);
  // Beyond the last column the neighbour is transparent; a point off the
  // picture reads as the nearest point of its box.
  EXPECT_DOUBLE_EQ(iso.iso(1.5, 0), (-127 + 128) / 2.0);
  EXPECT_DOUBLE_EQ(iso.iso(-5, -5), iso.iso(0, 0));
  EXPECT_DOUBLE_EQ(iso.iso(1, 50), iso.iso(1, 2));
  EXPECT_DOUBLE_EQ(iso.iso(1, 2), 128);
}
