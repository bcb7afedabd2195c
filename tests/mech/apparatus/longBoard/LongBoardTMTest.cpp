// The rubber-band launcher board: the band count and its buttons, the
// bands' frequencies, when the bands join and drop, the snap against the
// stop, the launch-speed table against the band model, records and delete.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "mech/joint/QXRubberJoint.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/longBoard/LongBoardTM.h"
#include "mech/apparatus/longBoard/BandLaunch.h"
#include "physics/model/Locale.h"
#include "platform/phys/World.h"

namespace {

using mech::BandLaunch;
using mech::LongBoardTM;
using platform::phys::Vec2;

class LongBoardTMTest : public mechtest::HangingFixture {
 protected:
  static std::shared_ptr<mech::MechanicsBase> makeBoard(const std::string& type) {
    if (type == LongBoardTM::kClassName) return LongBoardTM::create();
    return make(type);
  }
  // A board on the floor that the bands cannot pull along.
  std::shared_ptr<LongBoardTM> launcher() {
    auto b = LongBoardTM::create();
    mechtest::BenchDouble::put(b, 1024, kBoardY);
    b->body()->setType(platform::phys::BodyType::Kinematic);
    step(30);
    rest_ = restY(*b);
    return b;
  }
  // Moves every body of the board's cart by d and stops them.
  static void moveCart(LongBoardTM& b, Vec2 d) {
    shift(*b.qxCar(), d);
    for (auto& body : b.qxCar()->allBody())
      if (body) {
        body->setVelocity({0, 0});
        body->setAngularVel(0);
      }
  }
  // Puts the cart's centre at board point p.
  static void placeCart(LongBoardTM& b, Vec2 p) {
    moveCart(b, b.body()->localPointToWorld(p) - b.qxCar()->body()->position());
  }
  // Board y of the cart's centre as it rests on the board.
  static double restY(const LongBoardTM& b) { return b.body()->worldPointToLocal(b.qxCar()->body()->position()).y; }
  static std::string countText(int n) {
    return physics::Locale::getInstance().formatted("band_launcher_count", {std::to_string(n)});
  }
  // The cart let go against the stop with n bands: its top speed (px/s).
  double rest_ = 0;
  double launch(LongBoardTM& b, int n) {
    while (b.curLinkNum() < n) b.addBand();
    while (b.curLinkNum() > n) b.subBand();
    placeCart(b, {LongBoardTM::kStopLeft + LongBoardTM::kStopW + 10 - LongBoardTM::carP.x, rest_});
    b.snapCar();
    moveCart(b, {0, 0});
    step();
    EXPECT_TRUE(b.isLink());
    double top = 0;
    for (int i = 0; i < 120 && b.isLink(); ++i) {
      step();
      top = std::max(top, b.qxCar()->body()->velocity().x);
    }
    EXPECT_FALSE(b.isLink()) << "the bands drop once the cart's rear passes the post";
    expectNothingRunsAway();
    return top;
  }
};

TEST_F(LongBoardTMTest, BandModelFrequenciesAndRatios) {
  EXPECT_NEAR(BandLaunch::frequency(1), 3.95, 1e-12);
  EXPECT_NEAR(BandLaunch::frequency(40), 3.6838, 1e-4);
  EXPECT_NEAR(BandLaunch::speedRatio(1), 1, 1e-12);
  EXPECT_NEAR(BandLaunch::speedRatio(4), std::sqrt(4 * 3.9 / 3.95), 1e-12);
  EXPECT_EQ(BandLaunch::clampCount(0), 1);
  EXPECT_EQ(BandLaunch::clampCount(45), 40);
  EXPECT_EQ(BandLaunch::launchSpeed(1, 100, 0), 0);
}

// "Add" stops at 40 and "reduce" at 1; the label follows.
TEST_F(LongBoardTMTest, ButtonsKeepTheCountWithinOneToForty) {
  auto b = launcher();
  EXPECT_EQ(b->curLinkNum(), 1);
  EXPECT_EQ(b->countLabel()->text(), countText(1));
  b->subButton()->dispatchEventWith(platform::display::Event::TRIGGERED);
  EXPECT_EQ(b->curLinkNum(), 1);
  for (int i = 0; i < 45; ++i) b->addButton()->dispatchEventWith(platform::display::Event::TRIGGERED);
  EXPECT_EQ(b->curLinkNum(), 40);
  EXPECT_EQ(b->countLabel()->text(), countText(40));
  EXPECT_TRUE(b->jointArr().empty()) << "no bands while the cart is right of the post";
}

// One band made by itself has frequency 3.95; forty joined at once each have
// 4 - 0.05 √40. A new board drops its band on the first frame.
TEST_F(LongBoardTMTest, BandFrequenciesFollowTheCountTheyWereMadeWith) {
  auto b = LongBoardTM::create();
  mechtest::BenchDouble::put(b, 1024, kBoardY);
  ASSERT_EQ(b->jointArr().size(), 1u);
  EXPECT_NEAR(b->jointArr()[0]->frequency, 3.95, 1e-12);
  EXPECT_EQ(b->jointArr()[0]->damping, 0);
  step();
  EXPECT_TRUE(b->jointArr().empty());
  EXPECT_FALSE(b->isLink());
  b->body()->setType(platform::phys::BodyType::Kinematic);
  step(30);
  rest_ = restY(*b);
  while (b->curLinkNum() < 40) b->addBand();
  placeCart(*b, {-100, rest_});
  step();
  ASSERT_EQ(b->jointArr().size(), 40u);
  for (auto& j : b->jointArr()) EXPECT_NEAR(j->frequency, 3.6838, 1e-4);
}

// Carried left of the post above the board the cart is not joined; set
// down there it is joined on the next frame; the bands drop on the first
// frame its rear is at the post or right of it.
TEST_F(LongBoardTMTest, BandsJoinOnlyOnTheBoardAndDropAtThePost) {
  auto b = launcher();
  placeCart(*b, {-60, rest_ - 80});
  step();
  EXPECT_FALSE(b->isLink());
  EXPECT_TRUE(b->jointArr().empty());
  placeCart(*b, {-60, rest_});
  step();
  EXPECT_TRUE(b->isLink());
  EXPECT_EQ(b->jointArr().size(), 1u);
  // Rear just left of the post: still joined; at the post: dropped.
  placeCart(*b, {LongBoardTM::linkP2.x - 0.5 - LongBoardTM::carP.x, rest_});
  step();
  EXPECT_TRUE(b->isLink());
  placeCart(*b, {LongBoardTM::linkP2.x + 0.5 - LongBoardTM::carP.x, rest_});
  step();
  EXPECT_FALSE(b->isLink());
  EXPECT_TRUE(b->jointArr().empty());
}

// A cart pinned to the board (as a coupled tape pins it) within 20 of the
// stop's place is put against the stop; farther off it keeps its x.
TEST_F(LongBoardTMTest, SnapPutsANearCartAgainstTheStop) {
  auto b = launcher();
  const double target = LongBoardTM::kStopLeft + LongBoardTM::kStopW - LongBoardTM::carP.x;
  for (auto [off, snapped] : {std::pair{15.0, true}, std::pair{-15.0, true}, std::pair{30.0, false}}) {
    SCOPED_TRACE(off);
    placeCart(*b, {target + off, rest_});
    b->snapCar();
    const Vec2 local = b->body()->worldPointToLocal(b->qxCar()->body()->position());
    EXPECT_NEAR(local.x, snapped ? target : target + off, 1e-6);
    EXPECT_NEAR(local.y, rest_, 1e-6);
  }
}

// Let go from the stop, the cart's launch speed goes as √(n f(n) / f(1)),
// within 3 % for 1, 2, 4 and 8 bands; one band's speed is near the band
// model's x √(k / m) (rolling resistance and the wheels' spin take a little).
TEST_F(LongBoardTMTest, LaunchSpeedsFollowTheBandModel) {
  auto b = launcher();
  double mass = 0;
  for (auto& body : b->qxCar()->allBody()) mass += body->mass();
  mass += b->qxCar()->hock()->body()->mass();
  const double v1 = launch(*b, 1);
  const double model1 = BandLaunch::launchSpeed(1, b->stopStretch(), mass);
  std::printf("launch: stretch %.2f px, cart %.2f g, v(1) %.1f px/s, model %.1f px/s\n", b->stopStretch(), mass, v1,
              model1);
  EXPECT_NEAR(v1, model1, model1 * 0.08);
  for (int n : {2, 4, 8}) {
    const double vn = launch(*b, n);
    const double ratio = vn / v1, expected = BandLaunch::speedRatio(n);
    std::printf("launch: n %d, v %.1f px/s, v(n)/v(1) %.4f, model %.4f, off %.2f %%\n", n, vn, ratio, expected,
                100 * (ratio / expected - 1));
    EXPECT_NEAR(ratio, expected, expected * 0.03) << n;
  }
  // The strongest setting runs away nowhere (launch checks every body).
  EXPECT_LT(launch(*b, BandLaunch::kMaxBands), 1e4);
}

// As a student launches it: the finger takes the cart back against the
// bands until its rear is at the stop and lets go. It gets there whatever
// the count (the hand holds the bands), and n bands launch it √n times as
// fast as one (the band model's √(n f(n) / f(1)), within 3 %).
TEST_F(LongBoardTMTest, AFingerTakesTheCartToTheStopAndNBandsLaunchItRootNTimesAsFast) {
  auto b = launcher();
  const double stopAt = LongBoardTM::kStopLeft + LongBoardTM::kStopW;  // the rear's place at the stop
  auto launchByHand = [&](int n) {
    while (b->curLinkNum() < n) b->addBand();
    while (b->curLinkNum() > n) b->subBand();
    placeCart(*b, {stopAt + 120 - LongBoardTM::carP.x, rest_});
    step(20);
    const Vec2 from = b->qxCar()->body()->position();
    // The finger goes on a little past the place where the rear meets the stop.
    const Vec2 to = b->body()->localPointToWorld({stopAt - 10 - LongBoardTM::carP.x, rest_});
    touch(1, platform::display::TouchPhase::Began, from.x, from.y);
    EXPECT_TRUE(b->bandsHeld()) << n;
    for (int i = 1; i <= 30; ++i) {
      touch(1, platform::display::TouchPhase::Moved, from.x + (to.x - from.x) * i / 30,
            from.y + (to.y - from.y) * i / 30);
      step();
    }
    step(20);
    const double rear = b->rearPoint().x;
    touch(1, platform::display::TouchPhase::Ended, to.x, to.y);
    EXPECT_FALSE(b->bandsHeld());
    // Its body (44.5 either side of its centre) against the stop: the band
    // anchor, 5.5 further back, is then 5.5 past the stop's face.
    EXPECT_NEAR(rear, stopAt - 5.5, 1) << n << " bands: the cart reached its stop";
    double top = 0;
    for (int i = 0; i < 120 && b->isLink(); ++i) {
      step();
      top = std::max(top, b->qxCar()->body()->velocity().x);
    }
    EXPECT_FALSE(b->isLink()) << "launched past the post";
    return top;
  };
  const double v1 = launchByHand(1);
  ASSERT_GT(v1, 0);
  for (int n : {2, 4, 8}) {
    const double ratio = launchByHand(n) / v1;
    std::printf("launch by hand: n %d, v(n)/v(1) %.4f, √n %.4f (%+.2f %%), band model %.4f\n", n, ratio,
                std::sqrt(double(n)), 100 * (ratio / std::sqrt(double(n)) - 1), BandLaunch::speedRatio(n));
    EXPECT_NEAR(ratio, std::sqrt(double(n)), 0.03 * std::sqrt(double(n))) << n;
  }
}

// The band count is kept in the record (an undo keeps it); a bad count is
// kept within range, a missing or unreadable one gives one band.
TEST_F(LongBoardTMTest, BandCountSurvivesTheRecord) {
  auto b = launcher();
  for (int i = 0; i < 6; ++i) b->addBand();
  b->setselectedIndex(2);
  auto saved = records();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0][LongBoardTM::kCountKey].toInt(), 7);
  auto again = std::dynamic_pointer_cast<LongBoardTM>(rebuild(saved, makeBoard).at(0));
  ASSERT_TRUE(again && again->qxCar());
  EXPECT_EQ(again->curLinkNum(), 7);
  EXPECT_EQ(again->mode(), 2);
  EXPECT_EQ(records()[0], saved[0]);

  struct Case {
    platform::core::Value count;
    int expected;
  };
  for (const auto& c : {Case{0, 1}, Case{99, 40}, Case{-1e300, 1}, Case{std::nan(""), 1}, Case{"7", 1}, Case{{}, 1}}) {
    auto r = saved[0];
    r[LongBoardTM::kCountKey] = c.count;
    auto item = std::dynamic_pointer_cast<LongBoardTM>(rebuild({r}, makeBoard).at(0));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->curLinkNum(), c.expected);
  }
}

TEST_F(LongBoardTMTest, DeleteTakesEverythingOut) {
  const size_t bodies0 = world().bodies().size(), constraints0 = world().constraints().size();
  auto b = launcher();
  EXPECT_GT(world().bodies().size(), bodies0 + 5);
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  step();
  EXPECT_EQ(world().bodies().size(), bodies0);
  EXPECT_EQ(world().constraints().size(), constraints0);
}

}  // namespace
