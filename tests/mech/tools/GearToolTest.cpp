// Gears drawn with the gear tool on the real bench: the outline a drag
// gives, the gear and its centre bearing with their undo steps, meshing,
// and the rebuild from a saved scene.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/joint/BearingJointView.h"
#include "mech/joint/GearJointView.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/manager/tool/GearToolManager.h"
#include "mech/tools/BenchToolFixture.h"
#include "mech/body/Gear.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/TextField.h"
#include "platform/phys/PivotJoint.h"

using namespace mechtest;
using mech::GearToolManager;
using platform::phys::Vec2;

namespace {

// Adds gear reading and drawing to the bench, with a timer queue that the tests run by hand. The
// centre bearing is made by a timer after the touch ends, so the state between the two can be
// looked at.
class GearToolTest : public BenchToolFixture {
 protected:
  void SetUp() override {
    BenchToolFixture::SetUp();
    mech::Gear::registerClass();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    // The queue is built on the clock, so the fixture keeps the clock as a member; the queue
    // itself is owned by the context and only pointed to here. It is in place before the gear tool
    // is chosen.
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    tool("gear");
  }
  std::shared_ptr<GearToolManager> gearTool() {
    return std::dynamic_pointer_cast<GearToolManager>(
        mech::MechTouchManager::getInstance().retrieveManager("gear"));
  }
  // Follows the order of items(), bottom first, so a gear drawn later comes later in the list.
  std::vector<std::shared_ptr<mech::Gear>> gears() const {
    std::vector<std::shared_ptr<mech::Gear>> out;
    for (auto& i : items())
      if (auto g = std::dynamic_pointer_cast<mech::Gear>(i)) out.push_back(g);
    return out;
  }
  // Presses at the centre, moves to the point `d` px away at `angle`, lifts,
  // and lets the zero-delay timer run.
  void draw(Vec2 centre, double d, double angle = 0) {
    using platform::display::TouchPhase;
    // With y growing downward, a positive angle turns clockwise on the screen. A distance of 0
    // gives a tap, with the move ending on the centre itself.
    const Vec2 to = centre + Vec2{std::cos(angle), std::sin(angle)} * d;
    touch(1, TouchPhase::Began, centre.x, centre.y);
    touch(1, TouchPhase::Moved, to.x, to.y);
    touch(1, TouchPhase::Ended, to.x, to.y);
    timers->update();
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
};

}  // namespace

TEST(GearOutline, SizeAndTeethFollowTheDrag) {
  struct Case {
    double d;
    int n, teeth;
    double root, height;
  } cases[] = {
      {5, 0, 0, 0, 0}, {8, 1, 3, 5, 12}, {35, 6, 8, 30, 17}, {40, 7, 9, 35, 18}, {1000, 98, 100, 490, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    // The rows that give a gear fit a root of 5 * n and n + 2 teeth, with a height of 11 + n that
    // stops at 18. A distance that is a multiple of 5 counts as the step below: 35 gives n = 6,
    // not 7. So 5 gives n = 0 and no outline, and 1000 is held at n = 98 with 100 teeth.
    auto o = GearToolManager::outlineFor(c.d);
    EXPECT_EQ(o.n, c.n);
    EXPECT_EQ(o.teeth, c.teeth);
    EXPECT_EQ(o.rootRadius, c.root);
    EXPECT_EQ(o.toothHeight, c.height);
    // Four points a tooth and one more: 3 teeth give 13 points.
    EXPECT_EQ(o.points.size(), c.teeth ? std::size_t(4 * c.teeth + 1) : 0u);
    if (!c.teeth) continue;
    EXPECT_EQ(o.points.front(), (Vec2{c.root, 0}));
    // The first tooth's tip, at 3.2/8 of the pitch and the full height.
    const double a = 2 * std::numbers::pi / c.teeth;
    // For 3 teeth the pitch is 120 degrees, so this point lies at 48 degrees, 5 + 12 = 17 from the
    // centre.
    EXPECT_NEAR(o.points[2].x, (c.root + c.height) * std::cos(3.2 * a / 8), 1e-9);
    EXPECT_NEAR(o.points[2].y, (c.root + c.height) * std::sin(3.2 * a / 8), 1e-9);
  }
}

TEST_F(GearToolTest, AShortDragMakesNothingAndShowsAnEmptyLabel) {
  using platform::display::TouchPhase;
  touch(1, TouchPhase::Began, 500, 500);
  touch(1, TouchPhase::Moved, 505, 500);
  EXPECT_EQ(gearTool()->label()->text(), "");
  touch(1, TouchPhase::Ended, 505, 500);
  timers->update();
  // The timers have run by now, so a gear or bearing made late would have shown up too.
  EXPECT_TRUE(gears().empty());
  EXPECT_FALSE(gearTool()->label()->parent());
}

TEST_F(GearToolTest, AGearTurnsOnItsCentreBearingInThreeUndoSteps) {
  using platform::display::TouchPhase;
  // Counted from here, snapshot before is the gear just added, before + 1 the touch end with the
  // angle set, and before + 2 the bearing.
  const size_t before = log->snapshots.size();
  touch(1, TouchPhase::Began, 600, 500);
  touch(1, TouchPhase::Moved, 630, 540);  // 50 px toward the lower right
  // The label counts teeth, not the outline's n: 50 is a multiple of 5 and gives n = 9, so 9 + 2 =
  // 11 teeth.
  EXPECT_EQ(gearTool()->label()->text(), "n = 11");
  touch(1, TouchPhase::Ended, 630, 540);
  ASSERT_EQ(gears().size(), 1u);
  auto gear = gears()[0];
  EXPECT_FALSE(gear->centerJoint()) << "the bearing comes after the touch";
  timers->update();
  ASSERT_TRUE(gear->centerJoint());
  EXPECT_EQ(log->snapshots.size(), before + 3) << "added, touch end, bearing";
  EXPECT_TRUE(std::dynamic_pointer_cast<mech::GearJointView>(gear->centerJoint()));
  EXPECT_EQ(gear->centerJoint()->defineDeleteTarget(), gear);
  EXPECT_EQ(gear->allowSetingView(), gear->centerJoint());
  EXPECT_EQ(gear->getPropertySetClassName(), mech::BearingJointView::kPopup);
  EXPECT_FALSE(gear->allowSlice());
  EXPECT_FALSE(gear->canSelect());
  auto body = gear->body();
  EXPECT_TRUE(body->isBullet());
  // The finger is 30 right of and 40 below the centre, about 0.927 rad. The outline starts at (R,
  // 0), so turning the body by that angle brings its first point under the finger.
  EXPECT_NEAR(body->rotation(), std::atan2(40.0, 30.0), 1e-9) << "(R, 0) points at the finger";
  EXPECT_EQ(gearTool()->toothHeight(), 18);
  // Pinned at its centre: it falls nowhere.
  frame(60);
  EXPECT_NEAR(distance(body->position(), Vec2{600, 500}), 0, 0.5);
  // Undo: the bearing goes first, then the angle, then the gear.
  restore(log->snapshots[before + 1]);
  // The gears are fetched again after each restore, since the rebuilt bench holds new objects and
  // the old pointer would show the state before it.
  ASSERT_EQ(gears().size(), 1u);
  EXPECT_FALSE(gears()[0]->centerJoint());
  EXPECT_NEAR(gears()[0]->body()->rotation(), std::atan2(40.0, 30.0), 1e-9);
  restore(log->snapshots[before]);
  ASSERT_EQ(gears().size(), 1u);
  // The gear is recorded as added before it is turned, so the first snapshot has it at angle 0.
  EXPECT_NEAR(gears()[0]->body()->rotation(), 0, 1e-9);
}

TEST_F(GearToolTest, NoGearStartsOnASelectableJointView) {
  draw({600, 500}, 50);
  ASSERT_EQ(gears().size(), 1u);
  frame();  // the bearing view stands on the centre
  // A drag of 80 is long enough for a gear anywhere else, so it is the bearing view under the
  // press that stops it, and the count stays at 1.
  draw({600, 500}, 80);
  EXPECT_EQ(gears().size(), 1u);
  EXPECT_FALSE(gearTool()->label()->parent());
  draw({600, 500}, 0);  // a tap
  EXPECT_EQ(gears().size(), 1u);
}

TEST_F(GearToolTest, TwoMeshingGearsTurnOppositeWaysByTheirTeeth) {
  // A: n = 10 (12 teeth, root 50), a tooth toward B; B: n = 20 (22 teeth,
  // root 100), a gap toward A; tips 1 px short of the other's root.
  const double pitchA = 2 * std::numbers::pi / 12;
  // The centres are 169 apart. A's tips reach 68, which leaves 101 to B's centre against its root
  // of 100; B's tips reach 118, which leaves 51 against A's root of 50. The teeth overlap deeply
  // without touching the bottom of a gap.
  const Vec2 ca{500, 500}, cb{500 + 50 + 18 + 100 + 1, 500};
  // Drags of 52 and 102 lie just past a multiple of 5, which gives n = 10 and n = 20. Half a pitch
  // back turns A's first tooth toward B, while B's angle of pi turns its first root point, a gap,
  // toward A. Two teeth facing each other would start out overlapping.
  draw(ca, 52, -pitchA / 2);
  draw(cb, 102, std::numbers::pi);
  auto all = gears();
  ASSERT_EQ(all.size(), 2u);
  auto a = all[0]->body(), b = all[1]->body();
  ASSERT_TRUE(all[0]->centerJoint() && all[1]->centerJoint());
  const double a0 = a->rotation(), b0 = b->rotation();
  const double wa = 2.0;  // rad/s, held on A
  for (int i = 0; i < 300; ++i) {
    // Set again before each frame, because pushing B round slows A down.
    a->setAngularVel(wa);
    frame();
  }
  const double turnA = a->rotation() - a0, turnB = b->rotation() - b0;
  EXPECT_GT(turnA, 8);
  EXPECT_LT(turnB, 0) << "the other way";
  // Teeth pass one for one, so B turns 12/22 of A's angle: 10 rad on A make about 5.45 the other
  // way on B. The margin is 5 percent of that ratio.
  EXPECT_NEAR(-turnB / turnA, 12.0 / 22.0, 0.05 * 12.0 / 22.0);
  EXPECT_NEAR(distance(b->position(), cb), 0, 1.0) << "B stays on its bearing";
}

TEST_F(GearToolTest, ARebuiltGearKeepsItsTeethAngleAndBearing) {
  draw({600, 500}, 60, 0.5);
  // The latest snapshot is the one taken for the bearing, as draw has already run the timer, so it
  // holds the gear, its angle and its joint.
  auto saved = log->snapshots.back();
  // A copy of the points, not a pointer, so that it does not depend on the old gear once the bench
  // is emptied.
  const auto points = *gears()[0]->points;
  // The bench is emptied first, so the gear found afterwards can only have come from the saved
  // scene.
  restore(platform::core::Value::array());
  restore(saved);
  frame();
  ASSERT_EQ(gears().size(), 1u);
  auto gear = gears()[0];
  EXPECT_EQ(gear->points->size(), points.size());
  EXPECT_NEAR(gear->body()->rotation(), 0.5, 1e-9);
  EXPECT_NEAR(distance(gear->body()->position(), Vec2{600, 500}), 0, 1e-6);
  EXPECT_FALSE(gear->allowSlice());
  EXPECT_TRUE(gear->materialSkin->parent());
  ASSERT_TRUE(gear->centerJoint()) << "found again among its joints";
  EXPECT_EQ(gear->centerJoint()->defineDeleteTarget(), gear);
  frame(60);
  // Finding the joint view is not enough: the gear would fall during these frames if the rebuilt
  // joint did not hold it.
  EXPECT_NEAR(distance(gear->body()->position(), Vec2{600, 500}), 0, 0.5) << "still pinned";
}
