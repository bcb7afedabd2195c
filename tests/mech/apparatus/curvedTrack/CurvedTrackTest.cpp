// The curved track: a ball let go in the right opening runs down into the
// lower bend between the walls, through the frame; the walls are welded to
// the frame, of the wall group, and a restored track has exactly two.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/support/ApparatusFixture.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Circle.h"
#include "mech/apparatus/curvedTrack/CurvedTrack.h"
#include "mech/apparatus/curvedTrack/TrackWall.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/World.h"

namespace {

using mech::CurvedTrack;
using platform::phys::Vec2;

// The tube's centre line in track coordinates.
Vec2 centreLine(double t) {
  return {-560 + 1120 * t, -330 * std::sin(2 * std::numbers::pi * t) - 150 * std::cos(std::numbers::pi * t)};
}
// The distance of a point from the centre line (sampled).
double offCentre(Vec2 p) {
  double best = 1e9;
  for (int i = 0; i <= 2000; ++i) {
    const Vec2 c = centreLine(i / 2000.0);
    best = std::min(best, std::hypot(p.x - c.x, p.y - c.y));
  }
  return best;
}

class CurvedTrackTest : public mechtest::ApparatusFixture {
 protected:
  static constexpr double kX = 1024, kY = 700;
  int wallsInWorld() {
    int n = 0;
    for (auto& b : world().bodies())
      if (std::dynamic_pointer_cast<mech::TrackWall>(mech::BodyUtil::getView(*b))) ++n;
    return n;
  }
};

TEST_F(CurvedTrackTest, ABallInTheRightOpeningRunsDownIntoTheLowerBendBetweenTheWalls) {
  auto track = CurvedTrack::create();
  mechtest::BenchDouble::put(track, kX, kY);
  auto ball = mech::Circle::create(0, 0, 20);
  const Vec2 start = centreLine(0.95) + Vec2{kX, kY};
  mechtest::BenchDouble::put(ball, start.x, start.y);
  double lowest = start.y, worst = 0;
  for (int i = 0; i < 90; ++i) {
    frame();
    const Vec2 p = ball->body()->position();
    lowest = std::max(lowest, p.y);
    worst = std::max(worst, offCentre(p - Vec2{kX, kY}));
  }
  EXPECT_GT(lowest, kY + 380) << "it reached the lower bend";
  // Elastic walls make it ricochet in the bend; its centre stays inside the
  // channel (the walls start 45 off the centre line): it never gets through.
  EXPECT_LT(worst, 45) << "between the walls all the way";
  EXPECT_TRUE(track->sensorEnabled()) << "the frame is passed through";
}

TEST_F(CurvedTrackTest, WallsAreWeldedToTheFrameAndNeverMeetTheWorldsWalls) {
  auto track = CurvedTrack::create();
  mechtest::BenchDouble::put(track, kX, kY);
  ASSERT_TRUE(track->top() && track->bottom());
  for (auto& w : {track->top(), track->bottom()}) {
    EXPECT_EQ(w->body()->group(), mech::MechInteractionGroup::WALL_GROUP());
    EXPECT_EQ(w->body()->shapes().front()->material().elasticity, 1);
    EXPECT_EQ(w->body()->shapes().front()->material().dynamicFriction, 0);
  }
  frame(60);
  EXPECT_NEAR(track->top()->body()->position().x, kX, 0.01) << "held where drawn";
  EXPECT_NEAR(track->top()->body()->position().y, kY, 0.01);
  EXPECT_EQ(wallsInWorld(), 2);
}

TEST_F(CurvedTrackTest, ARestoredTrackHasOneFrameAndExactlyTwoWalls) {
  auto track = CurvedTrack::create();
  mechtest::BenchDouble::put(track, kX, kY);
  const auto record = track->getData();
  track->parent()->removeFromParent();
  EXPECT_EQ(wallsInWorld(), 0) << "deleting takes the walls";
  auto back = CurvedTrack::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(back);
  shell->addChild(back);
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  back->setDataBeforeAddToStage(record);
  back->setData(record);
  EXPECT_EQ(wallsInWorld(), 2);
  EXPECT_EQ(back->getData(), record);
}

}  // namespace
