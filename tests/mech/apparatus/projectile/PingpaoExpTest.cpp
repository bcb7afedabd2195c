// The projectile board on the bench: the fitted parabola reads the world's
// gravity, the knob and the series, the catch and the bar, the launch lock
// and the drag lock, a restored board, and its removal.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "mech/support/ApparatusAtlas.h"
#include "mech/apparatus/projectile/PingpaoExp.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::PingpaoExp;
using mech::PingpaoFit;
using platform::display::TouchPhase;

namespace {

// Drives one projectile board through launches, catches and drags in a stepped physics world and
// reads the results back from its bodies, joints and recorded series. Two kinds of time run apart:
// frame() moves the bodies, while wait() moves a hand-set clock that ends the launch lock and the
// light. A usual run sets the knob, moves the bar and then flies the ball, in that order, because
// releasing the knob starts a new series and touching the bar frees a caught ball. Heights are in
// board units and grow downward, so a bar at -290 is above one at 220.
constexpr double kG = 2000;
constexpr double kBoardX = 1000, kBoardY = 760;

class PingpaoExpTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    ASSERT_TRUE(loadApparatusAtlas("PingpaoExp"));
    clock = std::make_shared<platform::core::ManualClock>();
    // The queue is in the context before the board exists, so the board's timeouts follow the
    // manual clock and fire when wait() calls update().
    timers = &platform::core::Context::current().put<platform::core::TimerQueue>(
        std::make_shared<platform::core::TimerQueue>(*clock));
    p = PingpaoExp::create();
    BenchDouble::put(p, kBoardX, kBoardY);
    // Half a second or so of stepping lets the joints pull track, ball and bar to rest before a
    // test reads them.
    frame(30);
  }
  // Advances the clock first and then runs what has come due. No physics step happens here, so
  // positions and velocities change only if a timer callback changes them.
  void wait(double ms) {
    clock->advance(ms);
    timers->update();
  }
  platform::phys::Body& ball() { return *p->track()->ball(); }
  // Launches and runs until the catch; the ball's horizontal speed as it passes the start point.
  double fly() {
    // 600 ms outlasts the half-second lock left by an earlier launch, which would otherwise
    // swallow this one. A ball still caught from the last run does not launch either: the loop
    // then ends at once and the result is NaN, so callers touch the bar between two flights.
    wait(600);
    p->launch();
    double vx = NAN;
    // The cap of 400 frames ends the run when nothing catches the ball; callers that need a catch
    // check hit() themselves.
    for (int i = 0; i < 400 && !p->hit(); ++i) {
      frame();
      // NaN marks that no speed has been taken yet, so the first frame beyond the start point
      // supplies it and later frames leave it alone.
      if (std::isnan(vx) && p->toBoard(ball().position()).x > PingpaoFit::kStartX) vx = ball().velocity().x;
    }
    return vx;
  }
  // The bar touched, moved to board height y and let go, as the finger does it.
  void moveBar(double y) {
    // Beginning the touch also releases a caught ball back to the knob, so this helper both sets
    // the height and readies the next flight.
    p->barBegan();
    p->barMoved();
    auto bar = p->bar()->body();
    bar->setPosition(p->toWorld({PingpaoExp::kBarX, y}));
    // The bar is placed by hand, so any speed it had is cleared; otherwise it would drift from y
    // after the release.
    bar->setVelocity({0, 0});
    p->barEnded();
    frame(40);
  }
  // Letting go starts a new series even if x is unchanged, so flights meant for one fit must all
  // follow a single call.
  void setKnob(double x) {
    p->knobBegan();
    p->track()->setKnobX(x);
    p->knobEnded();
    frame(30);
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<PingpaoExp> p;
};

// With x = v t and a fall of g t² / 2, removing t leaves g / (2 v²) before x². At v = 500 and g =
// 2000 that is 0.004, and 2 × 0.004 × 500² gives back 2000.
TEST_F(PingpaoExpTest, TheFittedParabolaOfALevelTrackReadsTheWorldsGravity) {
  // y = a + b x + c x² through the flight and the catches: c = g / (2 v²).
  p->levelTrack();
  frame(30);
  for (double knob : {-146.0, -80.0, -20.0}) {
    setKnob(knob);
    std::vector<double> speeds;
    // Different bar heights cut the same path at different x. With the start point this gives four
    // points, enough for a fit that needs three distinct x.
    for (double barY : {200.0, 20.0, -160.0}) {
      moveBar(barY);
      speeds.push_back(fly());
      ASSERT_TRUE(p->hit()) << knob << " " << barY;
    }
    const auto& s = p->series().back();
    // The length counts catches, not points: the start point is in the series but is left out
    // here.
    EXPECT_EQ(s.length, 3);
    for (double v : speeds) EXPECT_NEAR(v / speeds.front(), 1, 0.005) << "the same knob gives the same speed";
    auto abc = PingpaoFit::getNiheCurABC(s.points);
    ASSERT_TRUE(abc);
    const double v = speeds.front();
    const double g = 2 * abc->c * v * v;
    // The speed enters squared, so an error of 0.5 % in v already shows as about 1 % in g.
    EXPECT_NEAR(g / kG, 1, 0.01) << "knob " << knob << ": v " << v << " px/s, g " << g;
    std::printf("knob %.0f: v = %.2f px/s, c = %.6g, 2cv² = %.1f px/s² (%.3f %% off)\n", knob, v, abc->c, g,
                100 * (g / kG - 1));
  }
}

TEST_F(PingpaoExpTest, SeriesStartRedAndEveryKnobReleaseStartsAnotherInANewColour) {
  ASSERT_EQ(p->series().size(), 1u);
  EXPECT_EQ(p->series().front().color, 0xFF0000u);
  EXPECT_EQ(p->series().front().points.size(), 1u);
  EXPECT_TRUE(p->knobTip()->visible());
  p->knobBegan();
  EXPECT_FALSE(p->knobTip()->visible());
  p->knobEnded();  // let go without a move
  ASSERT_EQ(p->series().size(), 2u);
  EXPECT_EQ(p->series().back().length, 0);
  // Knob travel: the ball's hold point follows it along the ramp.
  p->track()->setKnobX(1000);
  // 1000 lies past the lower end of the travel, -146 to 25, and is clamped to 25. The ball's
  // anchor keeps its offset of 43 from the knob, so it sits at 68.
  EXPECT_DOUBLE_EQ(p->track()->knobX(), 25);
  EXPECT_DOUBLE_EQ(p->track()->_ballwj->anchor2.x, 25 + 43);
}

TEST_F(PingpaoExpTest, AFingerOnTheKnobMovesOnlyTheKnobAndAFingerOnTheTrackLevelsIt) {
  const auto boardAt = p->body()->position();
  // The knob's starting place in track units; converting through the track accounts for its tilt,
  // so the touch lands on the knob.
  const auto knob = p->track()->localToGlobal({-146, -127});
  touch(1, TouchPhase::Began, knob.x, knob.y);
  // One frame per move lets the joints follow the finger. The sixth move ends at +60, +48, exactly
  // where the touch is released, so the release adds no travel.
  for (int i = 1; i <= 6; ++i) {
    touch(1, TouchPhase::Moved, knob.x + 10 * i, knob.y + 8 * i);
    frame();
  }
  touch(1, TouchPhase::Ended, knob.x + 60, knob.y + 48);
  frame(30);
  // The knob follows the finger along the (tilted) track, in the track's units.
  EXPECT_NEAR(p->track()->knobX(), p->track()->globalToLocal({knob.x + 60, knob.y + 48}).x, 1);
  EXPECT_GT(p->track()->knobX(), -100);
  EXPECT_FALSE(p->knobTip()->visible());
  EXPECT_EQ(p->series().size(), 2u) << "letting go of the knob starts a series";
  EXPECT_NEAR(p->body()->position().x, boardAt.x, 1e-9) << "the board stays put";
  // The anchor is stored in the track body's own coordinates and must go through that body to be
  // compared with the ball's world position.
  const auto hold = p->track()->body()->localPointToWorld(p->track()->_ballwj->anchor2);
  EXPECT_NEAR(ball().position().x, hold.x, 1.5) << "the ball follows the knob";
  EXPECT_FALSE(p->trackLevel()) << "a knob drag is not a drag on the track";

  // A drag on the level piece levels the track and hides its hint.
  const auto piece = p->track()->localToGlobal({125, 55});
  drag({{piece.x, piece.y}, {piece.x + 3, piece.y}, {piece.x + 6, piece.y}});
  frame(30);
  EXPECT_TRUE(p->trackLevel());
  EXPECT_FALSE(p->levelTip()->visible());
  // Level means parallel to the board, so the angle is compared with the board's rotation and not
  // with zero.
  EXPECT_NEAR(p->track()->body()->rotation(), p->body()->rotation(), 1e-3);
}

TEST_F(PingpaoExpTest, OneCatchDrawsNoCurveTwoDoAndClearStartsAfresh) {
  p->levelTrack();
  fly();
  p->toggleCurves();
  EXPECT_TRUE(p->curvesShown());
  EXPECT_EQ(p->curvesButton()->label(), "隐藏轨迹");
  // The start point and one catch give two different x, which do not fix a parabola.
  EXPECT_TRUE(p->drawnCurves().empty()) << "one catch";
  // Besides freeing the ball, the new height puts the second catch at another x; the same height
  // could repeat the first x and leave no curve.
  moveBar(0);
  fly();
  ASSERT_EQ(p->drawnCurves().size(), 1u) << "the catch redraws the shown curves";
  EXPECT_DOUBLE_EQ(p->drawnCurves().front().front().y, -388);
  p->toggleCurves();
  EXPECT_EQ(p->curvesButton()->label(), "显示轨迹");
  EXPECT_TRUE(p->drawnCurves().empty());
  // The curves are switched on again so that clearing has something to hide.
  p->toggleCurves();
  p->clearAll();
  EXPECT_FALSE(p->curvesShown());
  EXPECT_EQ(p->curvesButton()->label(), "显示轨迹");
  ASSERT_EQ(p->series().size(), 1u);
  EXPECT_EQ(p->series().front().points.size(), 1u);
}

TEST_F(PingpaoExpTest, ACaughtBallWaitsForTheBarToBeTouchedAndTheBarStaysWhereItIsLeft) {
  p->levelTrack();
  fly();
  ASSERT_TRUE(p->hit());
  EXPECT_TRUE(p->allowDrag());
  const auto lying = ball().position();
  // The lock must have run out, or the press would be ignored for that reason and prove nothing
  // about a caught ball.
  wait(600);
  p->launch();
  frame(30);
  EXPECT_NEAR(ball().position().x, lying.x, 1) << "a press on a caught ball only flashes the light";
  EXPECT_TRUE(p->hit());
  // Touching the bar brings the ball back to the knob.
  p->barBegan();
  EXPECT_FALSE(p->hit());
  EXPECT_TRUE(p->track()->_ballwj->world());
  frame(60);
  const auto hold = p->track()->body()->localPointToWorld(p->track()->_ballwj->anchor2);
  EXPECT_NEAR(ball().position().x, hold.x, 1);
  EXPECT_NEAR(ball().position().y, hold.y, 1);
  // The bar moves only between 0 and 510 above (20, 220), and stays where it is let go.
  struct Case {
    // Heights outside the rails stop at their ends: 220 - 510 = -290 is the top, so -600 is kept
    // as -290 and 400 as 220.
    double asked, kept;
  } cases[] = {{-100, -100}, {-600, -290}, {400, 220}, {150, 150}};
  for (const auto& c : cases) {
    moveBar(c.asked);
    frame(60);
    EXPECT_NEAR(p->toBoard(p->bar()->body()->position()).y, c.kept, 1.5) << c.asked;
    EXPECT_NEAR(p->toBoard(p->bar()->body()->position()).x, 20, 0.5) << c.asked;
  }
}

TEST_F(PingpaoExpTest, ASecondPressWithinHalfASecondIsIgnoredAndTheBoardHoldsStillInFlight) {
  p->levelTrack();
  p->launch();
  EXPECT_TRUE(p->locked());
  EXPECT_TRUE(p->lightOn());
  EXPECT_FALSE(p->allowDrag()) << "no drag of the board while the ball flies";
  frame(3);
  const auto v = ball().velocity();
  // No frame runs between reading v and this press, so a changed velocity could come only from the
  // launch itself.
  p->launch();
  EXPECT_NEAR(ball().velocity().x, v.x, 1e-9) << "ignored: no new launch velocity";
  // 499 ms and then 2 more straddle the 500 ms limit. The three frames before do not count, since
  // they leave the manual clock alone.
  wait(499);
  EXPECT_TRUE(p->locked());
  wait(2);
  EXPECT_FALSE(p->locked());
  EXPECT_FALSE(p->lightOn());
  // A touch on the launch button that ends more than 20 px from its start frees the board.
  const auto at = p->launchButton()->localToGlobal({p->launchButton()->pivotX(), 20});
  touch(1, TouchPhase::Began, at.x, at.y);
  touch(1, TouchPhase::Ended, at.x + 10, at.y);
  // The lock has expired, but the flight still bars the drag, and 10 px is too short a slide to
  // lift that.
  EXPECT_FALSE(p->allowDrag());
  touch(1, TouchPhase::Began, at.x, at.y);
  touch(1, TouchPhase::Moved, at.x + 30, at.y);
  touch(1, TouchPhase::Ended, at.x + 30, at.y);
  EXPECT_TRUE(p->allowDrag());
}

TEST_F(PingpaoExpTest, AMissedBallFallsOnAndTheNextPressLaunchesItAgainWherever) {
  p->levelTrack();
  // The bar taken off its rails and out of the world: nothing catches the ball.
  for (auto j : {std::static_pointer_cast<platform::phys::Constraint>(p->barWeld()),
                 std::static_pointer_cast<platform::phys::Constraint>(p->barLine())})
    world().removeConstraint(j);
  world().removeBody(p->bar()->body());
  wait(600);
  p->launch();
  frame(90);
  EXPECT_FALSE(p->hit());
  // Removing returns true only for a registered listener, so it serves as the query; the next line
  // puts the listener back.
  EXPECT_TRUE(world().removeListener(p->hitListener())) << "the catch listener stays";
  world().addListener(p->hitListener());
  const auto v0 = ball().velocity();
  wait(600);
  p->launch();
  EXPECT_NE(ball().velocity().y, v0.y);
  // The knob is still at -146, which gives 500. The fall gathered over 90 frames is replaced by
  // the launch speed, not added to it.
  EXPECT_NEAR(std::hypot(ball().velocity().x, ball().velocity().y), 500, 1e-6);
}

TEST_F(PingpaoExpTest, NothingRunsAwayAtTheFastestSettingWithTheBarAtEitherEnd) {
  for (double barY : {220.0, -290.0}) {
    moveBar(barY);
    // Setting the position directly skips the touch handlers, so no new series starts.
    p->track()->setKnobX(-146);
    for (int run = 0; run < 3; ++run) {
      fly();
      // Stepping on after the catch covers the ball held against the bar, where contact and joints
      // act together.
      for (int i = 0; i < 120; ++i) {
        frame();
        for (const auto& b : world().bodies()) {
          const auto q = b->position(), v = b->velocity();
          ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << barY;
          ASSERT_LT(std::hypot(v.x, v.y), 1e5) << barY;
        }
      }
      // A touch without a move frees the ball for the next run and leaves the bar at its end of
      // the rails.
      p->barBegan();
      p->barEnded();
    }
  }
}

TEST_F(PingpaoExpTest, ARestoredBoardKeepsItsSettingsWithOneTrackAndOneBarAndStartsAFreshSeries) {
  p->levelTrack();
  setKnob(-60);
  moveBar(-100);
  // The record is taken with a ball caught and a catch in the series, so the restored board shows
  // that neither is carried over.
  fly();
  const auto record = p->getData();
  EXPECT_FALSE(record.has("series"));
  // Rebuilds a board as on the bench: it joins its shell and the shell joins the container before
  // the data is applied, then 60 frames let the joints settle.
  auto restore = [this](const platform::core::Value& r) {
    auto again = PingpaoExp::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(again);
    shell->addChild(again);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    again->setData(r);
    frame(60);
    return again;
  };
  auto again = restore(record);
  ASSERT_TRUE(again->body());
  EXPECT_EQ(again->getData(), record) << "saving again gives the same record";
  int tracks = 0, bars = 0;
  auto* shell = again->parent();
  for (int i = 0; i < shell->numChildren(); ++i) {
    // Track and bar are the board's siblings in the shell, so a second set built by the restore
    // would be counted here.
    tracks += dynamic_cast<mech::Guidao*>(shell->getChildAt(i).get()) != nullptr;
    bars += dynamic_cast<mech::Henggang*>(shell->getChildAt(i).get()) != nullptr;
  }
  EXPECT_EQ(tracks, 1);
  EXPECT_EQ(bars, 1);
  EXPECT_NEAR(again->toBoard(again->bar()->body()->position()).y, -100, 1);
  EXPECT_DOUBLE_EQ(again->track()->knobX(), -60);
  EXPECT_TRUE(again->trackLevel());
  EXPECT_NEAR(again->track()->body()->rotation(), 0, 1e-3);
  ASSERT_EQ(again->series().size(), 1u);
  EXPECT_EQ(again->series().front().color, 0xFF0000u);
  EXPECT_FALSE(again->hit());
  again->parent()->removeFromParent();

  // An older record without the settings, or one with bad ones, starts as a new board.
  struct Case {
    const char* what;
    platform::core::Value knob, bar, level;
    double knobX, barY;
    bool levelled;
  } cases[] = {{"absent", {}, {}, {}, -146, 200, false},
               {"not numbers", "left", std::nan(""), "yes", -146, 200, false},
               {"out of range", 1e9, -1e9, true, 25, -290, true},
               {"below the rails", -1e9, 1e9, false, -146, 220, false}};
  for (const auto& c : cases) {
    // Each case changes a copy of a record holding -60, -100 and a level track. These differ from
    // the defaults -146, 200 and tilted, so a fallback cannot be mistaken for a kept value.
    auto r = record;
    for (auto [key, v] : {std::pair{"knobX", &c.knob}, {"barY", &c.bar}, {"level", &c.level}}) {
      // A null value stands for a missing key, so the key is erased instead of being stored as
      // null.
      if (v->isNull())
        r.erase(key);
      else
        r[key] = *v;
    }
    auto b = restore(r);
    ASSERT_TRUE(b->body()) << c.what;
    EXPECT_DOUBLE_EQ(b->track()->knobX(), c.knobX) << c.what;
    EXPECT_NEAR(b->toBoard(b->bar()->body()->position()).y, c.barY, 1) << c.what;
    EXPECT_EQ(b->trackLevel(), c.levelled) << c.what;
    b->parent()->removeFromParent();
  }
}

TEST_F(PingpaoExpTest, RemovingTheShellTakesTheBallTheJointsAndTheListener) {
  p->levelTrack();
  // Launching just before the removal leaves the light's timeout pending and the ball in flight,
  // the state with most to clean up.
  p->launch();
  frame(5);
  // Bodies and joints are fetched while the board is still on the bench; the held pointers let
  // each be asked for its world after the removal.
  auto ballBody = p->track()->ball();
  auto trackBody = p->track()->body(), barBody = p->bar()->body();
  auto joints = {std::static_pointer_cast<platform::phys::Constraint>(p->trackWeld()),
                 std::static_pointer_cast<platform::phys::Constraint>(p->barWeld()),
                 std::static_pointer_cast<platform::phys::Constraint>(p->barLine())};
  p->parent()->removeFromParent();
  frame(2);
  EXPECT_FALSE(ballBody->world());
  EXPECT_FALSE(trackBody->world());
  EXPECT_FALSE(barBody->world());
  for (const auto& j : joints) EXPECT_FALSE(j->world());
  EXPECT_EQ(timers->size(), 0u) << "the light's timeout is cancelled";
  EXPECT_FALSE(world().removeListener(p->hitListener())) << "the catch listener is gone";
}

}  // namespace
