/*
 * Draws springs with injected touches and checks which bodies they join, their anchors and rest
 * length, the coil preview and the undo step. The finished joint is found among the world's
 * constraints and its picture through the joint's user data. The coil count is worked out on
 * display frames, not on touches, so where a test calls frame() decides which count the spring
 * gets.
 */
#include <gtest/gtest.h>

#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/manager/tool/SpringToolManager.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/tools/BenchToolFixture.h"
#include "mech/body/Circle.h"
#include "platform/display/QuadBatch.h"

using namespace mechtest;
using mech::SpringJointView;
using platform::display::TouchPhase;
using platform::phys::Body;
using platform::phys::Vec2;

namespace {

class SpringToolTest : public BenchToolFixture {
 protected:
  void SetUp() override {
    BenchToolFixture::SetUp();
    // With play off the boxes do not fall during the frames a drawing needs, so the anchors can be
    // compared exactly.
    engine().setPlay(false);
    tool("spring");
  }
  mech::SpringToolManager& springTool() {
    return *std::dynamic_pointer_cast<mech::SpringToolManager>(
        mech::MechTouchManager::getInstance().retrieveManager("spring"));
  }
  // Filters the world's constraints and keeps their order; the tests take the last entry as the
  // newest spring.
  std::vector<std::shared_ptr<mech::QXSpringJoint>> springs() {
    std::vector<std::shared_ptr<mech::QXSpringJoint>> out;
    for (auto& c : world().constraints())
      if (auto s = std::dynamic_pointer_cast<mech::QXSpringJoint>(c)) out.push_back(s);
    return out;
  }
  std::shared_ptr<SpringJointView> viewOf(const std::shared_ptr<mech::QXSpringJoint>& s) {
    return std::dynamic_pointer_cast<SpringJointView>(
        s->userData().viewAs<platform::display::DisplayObject>());
  }
  // A drawing as a finger does it, with a display frame after every move.
  void draw(Vec2 from, Vec2 to) {
    // The frame after the last move matters: without it the spring would take the coil count of
    // the middle point.
    touch(1, TouchPhase::Began, from.x, from.y);
    frame();
    touch(1, TouchPhase::Moved, (from.x + to.x) / 2, (from.y + to.y) / 2);
    frame();
    touch(1, TouchPhase::Moved, to.x, to.y);
    frame();
    touch(1, TouchPhase::Ended, to.x, to.y);
  }
  std::shared_ptr<Body> fixed() { return world().staticBody(); }
};

}  // namespace

// The ends are looked up separately. An end over nothing is fixed to the world's static body, but
// a spring is made only if at least one end meets a body and the two are not the same.
TEST_F(SpringToolTest, ADrawingJoinsWhatLiesUnderItsEnds) {
  struct Case {
    const char* name;
    Vec2 from, to;
    int a, b;  // 0 the fixed world, 1 the left box, 2 the right box; -1: no spring
    Vec2 anchor1, anchor2;
  };
  const Case cases[] = {
      {"empty to empty", {1200, 200}, {1400, 300}, -1, -1, {}, {}},
      {"one body", {380, 390}, {420, 410}, -1, -1, {}, {}},
      {"body to empty", {410, 400}, {600, 200}, 1, 0, {10, 0}, {600, 200}},
      {"empty to body", {600, 200}, {790, 410}, 0, 2, {600, 200}, {-10, 10}},
      {"body to body", {410, 400}, {790, 410}, 1, 2, {10, 0}, {-10, 10}},
  };
  for (const Case& c : cases) {
    SetUp();
    auto left = box(400, 400);
    auto right = box(800, 400);
    // Ordered so that the numbers 0, 1 and 2 in a case serve directly as indices.
    const std::shared_ptr<Body> bodies[] = {fixed(), left->body(), right->body()};
    const std::size_t before = log->snapshots.size();
    draw(c.from, c.to);
    // A drawing that makes no spring also writes a snapshot, so this is checked before the cases
    // part.
    EXPECT_EQ(log->snapshots.size(), before + 1) << c.name << ": one undo step";
    auto made = springs();
    if (c.a < 0) {
      EXPECT_TRUE(made.empty()) << c.name;
      TearDown();
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.name;
    auto s = made[0];
    // Body 1 is the one under the start of the drawing. For the fixed world the anchor equals the
    // bench point, such as (600, 200); for a box it is the offset from its centre.
    EXPECT_EQ(s->body1(), bodies[c.a]) << c.name;
    EXPECT_EQ(s->body2(), bodies[c.b]) << c.name;
    EXPECT_EQ(s->anchor1, c.anchor1) << c.name;
    EXPECT_EQ(s->anchor2, c.anchor2) << c.name;
    EXPECT_EQ(s->frequency, 1);
    EXPECT_EQ(s->damping, 0.2);
    const Vec2 p1 = s->body1()->localPointToWorld(s->anchor1), p2 = s->body2()->localPointToWorld(s->anchor2);
    // The rest length is the drawn distance, so a new spring starts without tension.
    EXPECT_NEAR(s->springLength, distance(p1, p2), 1e-9) << c.name;
    auto view = viewOf(s);
    ASSERT_TRUE(view) << c.name;
    // The conversion to int drops the remainder: from (410, 400) to (600, 200) is about 275.9,
    // which gives 27 coils.
    EXPECT_EQ(view->count, int(distance(p1, p2) / 10)) << c.name;

    // The undo step holds the spring: the bench rebuilt from it has it again.
    restore(log->snapshots.back());
    ASSERT_EQ(springs().size(), 1u) << c.name;
    EXPECT_EQ(springs()[0]->anchor2, c.anchor2) << c.name;
    TearDown();
  }
}

// The finger at (712, 388) is about 17 px from the wheel's centre and snaps; 21 px does not.
TEST_F(SpringToolTest, EndsNearACircleCentreSnapToIt) {
  auto wheel = mech::Circle::create(0, 0, 40);
  mech::BodyUtil::addBody(wheel, 700, 400, false);
  auto start = box(300, 400);
  // The preview already ends at the centre while the finger is near it.
  touch(1, TouchPhase::Began, 300, 400);
  touch(1, TouchPhase::Moved, 712, 388);
  // The preview is recounted here. Without snapping the length would be about 412 and the count
  // 41, so 40 shows that the preview snaps as well.
  frame();
  EXPECT_EQ(springTool().coilCount(), 40);  // 400 px from the box's centre to the wheel's
  touch(1, TouchPhase::Ended, 712, 388);
  ASSERT_EQ(springs().size(), 1u);
  EXPECT_EQ(springs()[0]->body2(), wheel->body());
  EXPECT_EQ(springs()[0]->anchor2, (Vec2{0, 0}));

  // 21 px from the centre: no snap.
  draw({721, 400}, {1000, 200});
  ASSERT_EQ(springs().size(), 2u);
  // The start still lies on the wheel, whose radius is 40, so the spring holds the wheel but keeps
  // its offset of 21.
  EXPECT_EQ(springs()[1]->body1(), wheel->body());
  EXPECT_EQ(springs()[1]->anchor1, (Vec2{21, 0}));
}

TEST_F(SpringToolTest, ThePreviewDrawsACoilPerTenUnits) {
  auto start = box(400, 400);
  struct Case {
    double length;
    int count, pictures;  // count − 1 wires and two end plates
  };
  // 95 gives 9 coils and so 8 wires plus 2 plates; 9 gives no coil and nothing is drawn, plates
  // included.
  for (const Case& c : {Case{95, 9, 10}, Case{9, 0, 0}}) {
    // The press is 5 px inside the box's right edge, so even the 9 px drawing ends off the box, at
    // 454, and makes a spring instead of staying on one body.
    touch(1, TouchPhase::Began, 445, 400);
    touch(1, TouchPhase::Moved, 445 + c.length, 400);
    frame();
    EXPECT_EQ(springTool().coilCount(), c.count) << c.length;
    EXPECT_EQ(springTool().previewBatch()->numQuads(), c.pictures) << c.length;
    EXPECT_TRUE(springTool().previewBatch()->stage()) << "shown on the bench";
    touch(1, TouchPhase::Ended, 445 + c.length, 400);
    EXPECT_FALSE(springTool().previewBatch()->stage()) << "gone with the touch";
    auto view = viewOf(springs().back());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->count, c.count) << c.length;
  }
}

TEST_F(SpringToolTest, ASensorUnderAnEndIsPassedOver) {
  auto under = box(400, 400);
  auto sensor = mech::BaseSensor::create(0, 0, 60, 60);
  // Added after the box, the sensor lies on top at the same centre, so taking simply the topmost
  // body would attach the spring to it.
  mech::BodyUtil::addBody(sensor, 400, 400, false);
  draw({400, 400}, {700, 200});
  ASSERT_EQ(springs().size(), 1u);
  EXPECT_EQ(springs()[0]->body1(), under->body());
}

TEST_F(SpringToolTest, AReleaseBeforeTheNextFrameKeepsTheLastFramesCount) {
  auto start = box(400, 400);
  touch(1, TouchPhase::Began, 410, 400);
  touch(1, TouchPhase::Moved, 505, 400);
  // The only frame falls at a length of 95, which fixes the count at 9.
  frame();
  touch(1, TouchPhase::Moved, 700, 400);
  touch(1, TouchPhase::Ended, 700, 400);
  ASSERT_EQ(springs().size(), 1u);
  EXPECT_EQ(viewOf(springs()[0])->count, 9);
  // The length comes from the release point, 700 - 410 = 290, so it can disagree with the picture,
  // which would have 29 coils had a frame passed.
  EXPECT_EQ(springs()[0]->springLength, 290);
}
