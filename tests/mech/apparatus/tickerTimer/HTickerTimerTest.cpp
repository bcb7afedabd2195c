// The horizontal ticker timer: its tape's start, stamping (one dot a world
// step, none while paused, strict bounds), sliding and tearing the tape,
// the hand-over of an acceleration, the power switch, docking on boards and
// coupling a trolley; and the reading of a cart's run down a tilted board.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/apparatus/tickerTimer/TickerTimerFixture.h"
#include "platform/phys/World.h"

namespace {

using mech::HTickerTimer;
using mech::NeiBuPaperH;
using platform::display::Point;
using platform::phys::Vec2;

class HTickerTimerTest : public mechtest::TickerTimerFixture {};

TEST_F(HTickerTimerTest, NewTapeStartsLeftOfTheStampAndTheFirstDotLiesOnTheStamp) {
  auto t = timer(800, 500);
  ASSERT_TRUE(t->getPaperRightP());
  EXPECT_NEAR(t->getPaperRightP()->x, 800 + 143.25, 1e-9);
  EXPECT_NEAR(t->getPaperRightP()->y, 500, 1e-9);
  EXPECT_NEAR(t->paper()->x(), -231.75, 1e-9);
  EXPECT_FALSE(t->powerOpen());
  frame(3);
  EXPECT_TRUE(t->paper()->dot_vec().empty());  // off: nothing stamped
  t->togglePower();
  frame();
  ASSERT_EQ(t->paper()->dot_vec().size(), 1u);
  EXPECT_NEAR(t->paper()->dot_vec()[0].x, 231.75, 1e-9);
  EXPECT_NEAR(t->paper()->dot_vec()[0].y, 0, 1e-9);
  frame(4);
  EXPECT_EQ(t->paper()->dot_vec().size(), 5u);  // one a world step
}

TEST_F(HTickerTimerTest, NothingIsStampedWhilePaused) {
  auto t = timer(800, 500);
  t->togglePower();
  engine().setPlay(false);
  frame(10);
  EXPECT_TRUE(t->paper()->dot_vec().empty());
  EXPECT_TRUE(t->powerOpen());
  EXPECT_TRUE(t->ticking());  // the sound follows the switch alone
  engine().setPlay(true);
  frame();
  EXPECT_EQ(t->paper()->dot_vec().size(), 1u);
}

TEST_F(HTickerTimerTest, StampsOnlyWhileTheTapeCentreIsStrictlyWithinHalfItsWidth) {
  auto t = timer(800, 500);
  t->togglePower();
  struct Case {
    double x;
    bool stamps;
  } cases[] = {{-375, false}, {-374.9, true}, {374.9, true}, {375, false}, {0, true}};
  for (auto& c : cases) {
    const auto before = t->paper()->dot_vec().size();
    t->paper()->setX(c.x);
    frame();
    EXPECT_EQ(t->paper()->dot_vec().size() - before, c.stamps ? 1u : 0u) << c.x;
  }
}

TEST_F(HTickerTimerTest, SlidingPastTheTearDistanceTearsAlsoWhileRunning) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    SetUp();
    auto t = timer(800, 500);
    if (running) t->togglePower();
    // 405 from the stamp is still on: the tape slides, nothing tears.
    pull(*t, 405 + 231.75 - 0.01);
    EXPECT_TRUE(t->paperShown());
    pull(*t, 0.02);
    EXPECT_FALSE(t->paperShown());
    EXPECT_FALSE(t->getPaperRightP());
    ASSERT_EQ(tapes().size(), 1u);
    TearDown();
  }
}

TEST_F(HTickerTimerTest, SidewaysPulls) {
  struct Case {
    const char* name;
    bool running;
    double lengthwise, sideways;  // finger moves: first along, then across
    bool torn;
  } cases[] = {
      {"off, straight sideways", false, 0, 60, true},
      {"off, not far enough", false, 0, 50, false},
      {"off, lengthwise first", false, 31, 60, false},
      {"off, a little lengthwise first", false, 30, 60, true},
      {"running", true, 0, 200, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto t = timer(800, 500);
    if (c.running) t->togglePower();
    auto& tape = *t->paper();
    tape.touchBegan({0, 0});
    tape.touchMoved({c.lengthwise, 0}, {c.lengthwise, 0});
    tape.touchMoved({0, c.sideways}, {c.lengthwise, c.sideways});
    EXPECT_EQ(tape.isBreak(), c.torn);
    tape.touchMoved({0, 30}, {c.lengthwise, c.sideways + 30});  // a torn tape follows the finger
    tape.touchEnded();
    EXPECT_EQ(!t->paperShown(), c.torn);
    TearDown();
  }
}

TEST_F(HTickerTimerTest, TornTapeOfATimerThatNeverRanSnapsBackNearTheLine) {
  for (bool ran : {false, true}) {
    SCOPED_TRACE(ran);
    SetUp();
    auto t = timer(800, 500);
    if (ran) {
      t->togglePower();
      t->togglePower();
    }
    auto& tape = *t->paper();
    tape.touchBegan({0, 0});
    tape.touchMoved({0, 60}, {0, 60});  // torn sideways
    tape.touchMoved({0, 15}, {0, 75});  // then follows the finger: 15 off the line
    tape.touchEnded();
    EXPECT_EQ(t->paperShown(), !ran);
    if (!ran) {
      EXPECT_EQ(tape.y(), 0);
      EXPECT_FALSE(tape.isBreak());
    }
    TearDown();
  }
}

TEST_F(HTickerTimerTest, KeepsTheFirstAccelerationHandedOverUntilATear) {
  auto t = timer(800, 500);
  t->setPaperA(830);
  t->setPaperA(400);
  EXPECT_EQ(t->paper()->_a, 830);
  tear(*t);
  EXPECT_EQ(t->paper()->_a, -1);
  t->setPaperA(400);
  EXPECT_EQ(t->paper()->_a, 400);
}

TEST_F(HTickerTimerTest, SwitchTogglesOnlyOnAPressThatDidNotMove) {
  auto t = timer(800, 500);
  int changes = 0;
  t->addEventListener(mech::TickerTimerEvent::TICKER_POWER_CHANGE, [&](platform::display::Event&) { ++changes; });
  t->touchBegan({881, 340});
  t->touchMoved({881 + 21, 340}, {881, 340});
  t->touchEnded(true);
  EXPECT_FALSE(t->powerOpen());
  EXPECT_NEAR(t->x(), 821, 1e-9);  // dragged instead
  t->touchBegan({902, 340});
  t->touchMoved({902 + 19, 340}, {902, 340});
  t->touchEnded(true);
  EXPECT_TRUE(t->powerOpen());
  EXPECT_TRUE(t->paper()->working);
  EXPECT_TRUE(t->paper()->isDa);
  EXPECT_EQ(changes, 1);
  t->togglePower();
  EXPECT_FALSE(t->ticking());
}

TEST_F(HTickerTimerTest, DocksOnAFreeBoardRidesWithItAndFreesItWhenDeleted) {
  auto b = fixedBoard(1024, 900, 0);
  // Dropped 30 above the docking line, 200 right of the middle.
  auto t = timer(1224, 900 - 80);
  ASSERT_EQ(t->bindLongBoard(), b);
  EXPECT_TRUE(b->haveTick);
  EXPECT_NEAR(t->x(), b->weldPoint(0).x + std::hypot(200, 30), 1e-6);
  EXPECT_NEAR(t->y(), 850, 1e-6);
  // A second timer finds the board taken.
  auto second = timer(800, 850);
  EXPECT_FALSE(second->bindLongBoard());
  EXPECT_NEAR(second->x(), 800, 1e-9);
  // The board moves and tilts: the timer follows.
  b->body()->setPosition({1100, 900});
  b->body()->setRotation(0.3);
  frame();
  const Vec2 expected = b->body()->localPointToWorld({b->tickPoint->x, b->tickPoint->y});
  EXPECT_NEAR(t->x(), expected.x, 1e-6);
  EXPECT_NEAR(t->rotation(), 0.3, 1e-9);
  // Deleting the docked timer frees the board for the second one.
  equipment->removeChild(t->parent());
  EXPECT_FALSE(b->haveTick);
  second->touchBegan({800, 850});
  second->touchMoved({900, 870}, {800, 850});
  second->touchEnded(false);
  EXPECT_EQ(second->bindLongBoard(), b);
}

TEST_F(HTickerTimerTest, ARestoredTimerComesBackSwitchedWithItsTapeAsItWas) {
  auto t = timer(600, 400);
  t->togglePower();
  t->paper()->addDotAt({12, 0});
  t->paper()->addDotAt({-8, 0});
  t->changePaperXY(t->localToGlobal({300, 0}));
  const auto record = t->getData();
  EXPECT_EQ(record["classType"].asString(), HTickerTimer::kClassName);
  ASSERT_TRUE(record["ticker"].isObject());
  EXPECT_FALSE(record["ticker"]["docked"].toBool());
  // As the bench restores: on the bench first, then the record.
  auto copy = HTickerTimer::create();
  mechtest::BenchDouble::put(copy, 600, 400);
  copy->setData(record);
  EXPECT_TRUE(copy->powerOpen());
  EXPECT_FALSE(copy->bindLongBoard());
  EXPECT_EQ(copy->paper()->dot_vec().size(), 2u);
  EXPECT_NEAR(copy->paper()->x(), t->paper()->x(), 1e-9);
  EXPECT_TRUE(copy->paper()->isDa) << "it ran since the tape was loaded";
  EXPECT_EQ(copy->getData(), record);
  // Before it is on the bench a record changes nothing (no tape yet).
  auto early = HTickerTimer::create();
  early->setData(record);
  EXPECT_FALSE(early->powerOpen());
}

TEST_F(HTickerTimerTest, DragOfMoreThan50UndocksIt) {
  auto b = fixedBoard(1024, 900, 0.2);
  auto t = timer(1024, 850);
  ASSERT_EQ(t->bindLongBoard(), b);
  t->touchBegan({1024, 850});
  t->touchMoved({1024, 800}, {1024, 850});
  EXPECT_TRUE(t->bindLongBoard());
  t->touchMoved({1024, 799}, {1024, 800});
  EXPECT_FALSE(t->bindLongBoard());
  EXPECT_FALSE(b->haveTick);
  EXPECT_EQ(t->rotation(), 0);
}

TEST_F(HTickerTimerTest, TapeSlidOntoACartCouplesIt) {
  auto b = fixedBoard(1024, kBoardY, 0);
  auto t = timer(700, kBoardY - 50);
  ASSERT_EQ(t->bindLongBoard(), b);
  auto c = car(700 + 143.25 + 100 + 45, kCarY);
  frame(5);
  pull(*t, 20);  // the end still short of the cart's picture
  EXPECT_FALSE(c->isUse());
  pull(*t, 80);  // onto the cart's picture
  EXPECT_TRUE(c->isUse());
  EXPECT_EQ(c->tic(), t);
  frame();  // the tape's end now follows the cart's rear
  EXPECT_NEAR(t->getPaperRightP()->x, c->body()->position().x - 45, 1e-3);
}

// A cart let go down a board tilted by the user, the timer docked and
// coupled: the opened tape's acceleration is the cart's own, found from its
// positions at the dots between the markers. The stretch starts once the
// wheels roll steadily (their first half second creeps, as the rolling
// model has it), as a student leaves out the crowded first dots.
TEST_F(HTickerTimerTest, TapeReadsTheCartsAccelerationDownATiltedBoard) {
  constexpr int kSettled = 35;
  for (double degrees : {20.0, 30.0}) {
    SCOPED_TRACE(degrees);
    SetUp();
    const double theta = degrees * std::numbers::pi / 180;
    auto b = fixedBoard(1024, 900, theta);
    const Vec2 dock = b->body()->localPointToWorld({-450, -50});
    auto t = timer(dock.x, dock.y);
    ASSERT_EQ(t->bindLongBoard(), b);
    const Point end = *t->getPaperRightP();
    const Vec2 along{std::cos(theta), std::sin(theta)};
    const Vec2 at = Vec2{end.x, end.y} + along * 45 + Vec2{-along.y, along.x} * 5;
    auto c = car(at.x, at.y, theta);
    frame(5);
    ASSERT_TRUE(c->checkHitTickerPaper());
    frame(5);  // pinned: it stays
    std::vector<double> s{c->body()->position().dot(along)};
    t->togglePower();
    for (int i = 0; i < 90; ++i) {
      frame();
      s.push_back(c->body()->position().dot(along));
    }
    const auto stamped = t->paper()->dot_vec().size();
    ASSERT_GT(stamped, 40u);
    tear(*t);
    ASSERT_EQ(tapes().size(), 1u);
    auto tape = tapes()[0];
    tape->finishOpening();
    ASSERT_EQ(tape->dotAry().size(), stamped);
    tape->moveMarker(true, tape->dotAry()[kSettled].x);
    tape->moveMarker(false, tape->dotAry()[stamped - 1].x);
    tape->menuCommand(mech::PaperMenu::SPEED);
    const int l = tape->left_index, r = tape->right_index;
    ASSERT_EQ(l, kSettled);
    ASSERT_EQ(r, int(stamped) - 1);
    std::vector<double> xs;
    for (auto& p : tape->dotAry()) xs.push_back(p.x);
    const auto shown = mech::TapeReading::acceleration(xs, l, r, 5);
    ASSERT_TRUE(shown);
    EXPECT_EQ(tape->interval_scale()->accText(), "a=" + mech::TapeReading::fixed(*shown, 3) + "m/s²");

    // Least squares s(k) = c0 + c1 k + c2 k² over the cart's positions at those dots.
    double S[5] = {}, R[3] = {};
    for (int k = l; k <= r; ++k) {
      double p = 1;
      for (double& v : S) v += p, p *= k - l;
      R[0] += s[std::size_t(k)];
      R[1] += s[std::size_t(k)] * (k - l);
      R[2] += s[std::size_t(k)] * (k - l) * (k - l);
    }
    const double m[3][3] = {{S[0], S[1], S[2]}, {S[1], S[2], S[3]}, {S[2], S[3], S[4]}};
    auto det = [](const double a[3][3]) {
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double m2[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m2[i][j] = j == 2 ? R[i] : m[i][j];
    const double c2 = det(m2) / det(m);
    const double cartA = mech::MechConst::toMetresPerSecond2(2 * c2 * 3600);
    EXPECT_GT(cartA, 0.5);
    EXPECT_NEAR(*shown, cartA, 0.01 * cartA);
    TearDown();
  }
}

}  // namespace
