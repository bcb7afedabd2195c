// The pendulum with a peg bar: the string's geometry and the readouts as a
// pure model; on the bench the peg bar that snaps under the mount, the
// string that wraps and unwraps, the ball that rises to its release height on
// the short string (energy kept), the period against the closed form of an
// interrupted pendulum, the count and the clock, the fields, the reference
// line, nothing running away, a restored apparatus and its removal.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "mech/support/PendulumAtlas.h"
#include "mech/tools/ToolFixture.h"
#include "mech/util/DragUtil.h"
#include "mech/apparatus/pegPendulum/EnergyAndPotential.h"
#include "mech/apparatus/pegPendulum/PegString.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::EnergyAndPotential;
using mech::PegString;
using platform::display::Point;
using platform::display::TouchPhase;

namespace {

constexpr double kG = 2000;  // units/s² of world time
const double kL300 = PegString::length(300);  // the string a new apparatus has

TEST(PegStringTest, TheJointIsTiedBelowTheBasePointAndKeepsTheLength) {
  struct Case {
    double L;
    bool wrapped;
    Point p;
    bool set;
    Point anchor;
    double max;
  } cases[] = {
      {420, false, PegString::kBase, true, {0, 16}, 420},
      {420, true, {0, 200}, true, {0, 216}, 220},  // lowest point 216 + 220 = L + 16
      {420, true, {30, 40}, true, {30, 56}, 370},
      {420, true, {0, 420}, false, {}, 0},  // a peg as far as the string is long
      {0, false, PegString::kBase, false, {}, 0},
  };
  for (const auto& c : cases) {
    const auto s = PegString::joint(c.L, c.wrapped, c.p);
    ASSERT_EQ(s.has_value(), c.set) << c.L << " " << c.p.y;
    if (!s) continue;
    EXPECT_DOUBLE_EQ(s->anchor.x, c.anchor.x);
    EXPECT_DOUBLE_EQ(s->anchor.y, c.anchor.y);
    EXPECT_DOUBLE_EQ(s->max, c.max);
  }
}

TEST(PegStringTest, TheClockShowsSecondsAndHundredths) {
  struct Case {
    double ms;
    const char* text;
  } cases[] = {{0, "00:00"},     {1500, "01:50"},     {999, "00:99"}, {20, "00:02"},
               {61234, "61:23"}, {100000, "100:00"}, {-5, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(PegString::clock(c.ms), c.text) << c.ms;
}

TEST(PegStringTest, CrossingAndDropRules) {
  const Point peg{0, 200};
  EXPECT_TRUE(PegString::crosses({0, 436}, peg)) << "hanging straight down touches the peg";
  EXPECT_TRUE(PegString::crosses({40, 430}, peg));
  EXPECT_FALSE(PegString::crosses({-40, 430}, peg));
  EXPECT_FALSE(PegString::crosses({40, 430}, {120, 200}));
  EXPECT_FALSE(PegString::crosses({40, 150}, peg)) << "the ball above the bar";
  EXPECT_DOUBLE_EQ(PegString::droppedPegX(9.9, 50), 0);
  EXPECT_DOUBLE_EQ(PegString::droppedPegX(-9, 50), 0);
  EXPECT_DOUBLE_EQ(PegString::droppedPegX(10, 50), 50);
  EXPECT_DOUBLE_EQ(PegString::deepestBar(300), 500);
  // A ball under the bar keeps 50 below the peg; one beside it does not push it.
  EXPECT_DOUBLE_EQ(PegString::clearanceLift({0, 230}, peg, 26), -20);
  EXPECT_DOUBLE_EQ(PegString::clearanceLift({420, 100}, peg, 26), -150);
  EXPECT_DOUBLE_EQ(PegString::clearanceLift({0, 260}, peg, 26), 0);
  EXPECT_DOUBLE_EQ(PegString::clearanceLift({-30, 230}, peg, 26), 0);
  EXPECT_DOUBLE_EQ(PegString::clearanceLift({430, 230}, peg, 26), 0);
  EXPECT_NEAR(PegString::length(300), 425.17, 0.01) << "300 cm on the experiment clock's scale";
}

class EnergyAndPotentialTest : public ToolFixture {
 protected:
  static constexpr double kFrameX = 700, kFrameY = 250;
  void SetUp() override {
    ToolFixture::SetUp();
    ASSERT_TRUE(loadApparatusAtlas("energyAndPotential"));
    p = EnergyAndPotential::create();
    BenchDouble::put(p, kFrameX, kFrameY);
    frame(2);
  }
  platform::phys::Body& ball() { return *p->ball()->body(); }
  Point ballInFrame() { return p->toFrame({ball().position().x, ball().position().y}); }
  // Puts the bar so that its peg lies at (x, y) in frame units.
  void putPeg(double x, double y) {
    const Point peg = p->pegPoint();
    auto b = p->bar()->body();
    b->setPosition({b->position().x + x - peg.x, b->position().y + y - peg.y});
  }
  // Pulls the ball by (dx, dy) with the drag tool, a little per frame, and lets go.
  void pull(double dx, double dy = 0) {
    const auto at = ball().position();
    touch(1, TouchPhase::Began, at.x, at.y);
    for (int k = 1; k <= 10; ++k) {
      touch(1, TouchPhase::Moved, at.x + dx * k / 10, at.y + dy * k / 10);
      frame(3);
    }
    frame(20);
    touch(1, TouchPhase::Ended, at.x + dx, at.y + dy);
  }
  // Drags the bar by its middle through the given frame points of its peg; lets go at the last.
  void dragBar(const std::vector<Point>& pegs) {
    const Point f = p->framePosition(), peg = p->pegPoint();
    const auto b = p->bar()->body()->position();
    // Hold the bar 150 units right of its peg, on its centre line.
    const double hx = b.x + 150 - (f.x + peg.x), hy = b.y - (f.y + peg.y);
    auto at = [&](const Point& q) { return Point{f.x + q.x + hx, f.y + q.y + hy}; };
    const Point start = at(peg);
    touch(2, TouchPhase::Began, start.x, start.y);
    ASSERT_TRUE(p->barDragged());
    for (const auto& q : pegs) {
      const Point g = at(q);
      touch(2, TouchPhase::Moved, g.x, g.y);
      frame(6);
    }
    const Point end = at(pegs.back());
    touch(2, TouchPhase::Ended, end.x, end.y);
  }
  // The times (world s) at which the ball crosses the centre line heading right.
  std::vector<double> rightwardCrossings(int count, int maxSteps = 60 * 30) {
    std::vector<double> out;
    double prev = ballInFrame().x;
    for (int step = 1; step < maxSteps && int(out.size()) < count; ++step) {
      frame();
      const double now = ballInFrame().x;
      if (prev < 0 && now >= 0) out.push_back((step - 1 + (-prev) / (now - prev)) / 60.0);
      prev = now;
    }
    return out;
  }
  std::shared_ptr<EnergyAndPotential> p;
};

TEST_F(EnergyAndPotentialTest, ItStartsWithItsFieldsBarAndLine) {
  EXPECT_EQ(p->lengthField()->text(), "300");
  EXPECT_EQ(p->massField()->text(), "10");
  EXPECT_DOUBLE_EQ(p->stringLength(), kL300);
  EXPECT_NEAR(ball().mass(), 10, 1e-9) << "the mass field is applied to the ball";
  EXPECT_EQ(p->countLabel()->text(), "全振动次数n=0次");
  EXPECT_EQ(p->timeLabel()->text(), "00:00");
  const auto bar = p->bar()->body()->position();
  EXPECT_NEAR(bar.x - kFrameX, 100, 1e-9);
  EXPECT_NEAR(bar.y - kFrameY, 115, 1e-9);
  EXPECT_DOUBLE_EQ(p->referenceLine()->x(), -500);
  EXPECT_DOUBLE_EQ(p->referenceLine()->y(), 400);
  EXPECT_TRUE(p->body()->isKinematic());
  EXPECT_TRUE(p->bar()->body()->isKinematic());
  EXPECT_FALSE(p->bar()->getAllowSaveData());
  EXPECT_TRUE(p->passSensor()->sensorEnabled());
  EXPECT_EQ(p->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
  ASSERT_TRUE(p->footholdGlobalPoint());
  EXPECT_DOUBLE_EQ(p->footholdGlobalPoint()->y, physics::AppStr::H() / 2.0 - 86);
  frame(90);
  EXPECT_NEAR(ballInFrame().y, kL300 + 16, 0.5) << "L + 16 below the mount";
  EXPECT_NEAR(ballInFrame().x, 0, 1e-6);
  EXPECT_FALSE(p->wrapped());
}

TEST_F(EnergyAndPotentialTest, ADroppedBarSnapsUnderTheMountAndTheStringWrapsAndUnwraps) {
  frame(60);
  // Dragged toward the string the bar keeps clear of it; dropped with its
  // peg 6 units off the centre line it snaps onto the line.
  dragBar({{60, 240}, {20, 220}, {6, 220}});
  EXPECT_FALSE(p->barDragged());
  EXPECT_NEAR(p->pegPoint().x, 0, 1e-6);
  EXPECT_NEAR(p->pegPoint().y, 220, 1.5);
  frame(2);
  EXPECT_TRUE(p->wrapped()) << "the hanging string touches the snapped peg";
  EXPECT_TRUE(p->suppressed()) << "dropped across the string: not wrapped";
  EXPECT_DOUBLE_EQ(p->stringJoint()->jointMax, kL300);
  // Released from the left the string leaves the bar, then catches on the
  // peg as the ball passes to the right.
  pull(-150);
  frame(5);
  EXPECT_FALSE(p->wrapped());
  EXPECT_FALSE(p->suppressed());
  bool caught = false, leftAgain = false;
  for (int k = 0; k < 200 && !leftAgain; ++k) {
    frame();
    if (p->wrapped()) {
      caught = true;
      EXPECT_NEAR(p->stringJoint()->jointMax, kL300 - p->pegPoint().y, 1e-6);
      EXPECT_FALSE(p->bar()->allowDrag()) << "the bar stays while the string is wrapped";
    } else if (caught) {
      leftAgain = true;
    }
  }
  EXPECT_TRUE(caught);
  EXPECT_TRUE(leftAgain);
  EXPECT_DOUBLE_EQ(p->stringJoint()->jointMax, kL300) << "back on its full length";
  EXPECT_TRUE(p->bar()->allowDrag());
}

TEST_F(EnergyAndPotentialTest, TheBallRisesToItsReleaseHeightOnTheShortString) {
  // Energy is kept: the ball comes up to the height it was released from,
  // on either side, within 1% of the string's length.
  struct Case {
    double pegDepth, pull;
  } cases[] = {{200, -150}, {300, -120}, {120, -200}};
  for (const auto& c : cases) {
    p->stop();
    frame(30);
    putPeg(0, c.pegDepth);
    pull(c.pull);
    ASSERT_TRUE(p->running());
    const double releaseY = ballInFrame().y;
    double highRight = 1e9, highLeft = 1e9;
    bool wrappedSeen = false;
    for (int k = 0; k < 60 * 8; ++k) {
      frame();
      const Point b = ballInFrame();
      wrappedSeen = wrappedSeen || p->wrapped();
      if (b.x > 0) highRight = std::min(highRight, b.y);
      if (k > 60 && b.x < 0) highLeft = std::min(highLeft, b.y);
    }
    EXPECT_TRUE(wrappedSeen) << c.pegDepth;
    EXPECT_NEAR(highRight, releaseY, 0.01 * kL300) << "peg at " << c.pegDepth;
    EXPECT_NEAR(highLeft, releaseY, 0.01 * kL300) << "peg at " << c.pegDepth;
    EXPECT_LT(highRight, releaseY + 1) << "it rises no higher than that either";
  }
}

TEST_F(EnergyAndPotentialTest, SmallSwingsKeepTheClosedFormPeriod) {
  // Half a swing on each length: T = π (√(L / g) + √(L′ / g)), L′ = L − peg
  // depth; without the peg 2π √(L / g). In world time within 0.1%; on the
  // experiment clock (1.2 × world time) against the textbook value of the
  // lengths the field shows (cm, g = 9.8 m/s²) within 0.2%.
  struct Case {
    const char* cm;
    double pegDepth;  // 0: no peg
  } cases[] = {{"300", 0}, {"300", 200}, {"300", 320}, {"500", 300}, {"150", 100}};
  for (const auto& c : cases) {
    p->lengthField()->setText(c.cm);
    p->lengthFocusOut();
    p->stop();
    const double L = PegString::length(std::atoi(c.cm));
    putPeg(c.pegDepth > 0 ? 0 : 300, c.pegDepth > 0 ? c.pegDepth : 100);
    frame(40);
    pull(-0.06 * L);
    const auto t = rightwardCrossings(4);
    ASSERT_EQ(t.size(), 4u) << c.cm;
    const double measured = (t.back() - t.front()) / 3;
    const double Ls = L - c.pegDepth;
    const double expected = c.pegDepth > 0 ? std::numbers::pi * (std::sqrt(L / kG) + std::sqrt(Ls / kG))
                                           : 2 * std::numbers::pi * std::sqrt(L / kG);
    EXPECT_NEAR(measured / expected, 1, 0.001) << c.cm << " cm, peg " << c.pegDepth << ": " << measured;
    const double m = std::atoi(c.cm) / 100.0, ms = Ls / PegString::kUnitsPerCm / 100.0;
    const double textbook = c.pegDepth > 0 ? std::numbers::pi * (std::sqrt(m / 9.8) + std::sqrt(ms / 9.8))
                                           : 2 * std::numbers::pi * std::sqrt(m / 9.8);
    EXPECT_NEAR(measured * 1.2 / textbook, 1, 0.002) << c.cm << " cm, peg " << c.pegDepth;
  }
}

TEST_F(EnergyAndPotentialTest, TheShownTimeOverTheShownCountIsThePeriodAtEveryCount) {
  // The count steps where the ball turns back at its release point; the
  // clock shown then, read off its label, is n periods (to the world step
  // of 20 ms and the label's hundredths), with and without the peg, over
  // the lengths the field takes.
  struct Case {
    const char* cm;
    double pegDepth;  // units below the mount; 0: no peg
  } cases[] = {{"100", 0}, {"300", 0}, {"300", 200}, {"500", 300}, {"600", 0}};
  for (const auto& c : cases) {
    p->lengthField()->setText(c.cm);
    p->lengthFocusOut();
    p->stop();
    const double L = PegString::length(std::atoi(c.cm));
    putPeg(c.pegDepth > 0 ? 0 : 300, c.pegDepth > 0 ? c.pegDepth : 100);
    frame(40);
    pull(-std::max(20.0, 0.05 * L));
    const double m = std::atoi(c.cm) / 100.0, ms = m - c.pegDepth / PegString::kUnitsPerCm / 100;
    const double period = c.pegDepth > 0 ? std::numbers::pi * (std::sqrt(m / 9.8) + std::sqrt(ms / 9.8))
                                         : 2 * std::numbers::pi * std::sqrt(m / 9.8);
    int seen = 0;
    for (int i = 0; i < int(5.5 * period / 0.02) && seen < 5; ++i) {
      frame();
      if (p->count() == seen) continue;
      ASSERT_EQ(p->count(), seen + 1) << c.cm << ": one count a return";
      seen = p->count();
      const auto text = p->timeLabel()->text();
      const double shown = std::stoi(text.substr(0, text.find(':'))) + std::stoi(text.substr(text.find(':') + 1)) / 100.0;
      if (seen == 1 || seen == 5)
        std::printf("peg pendulum %s cm, peg %g: count %d at %s, time/count %.4f s, period %.4f s (%+.2f %%)\n", c.cm,
                    c.pegDepth, seen, text.c_str(), shown / seen, period, 100 * (shown / seen / period - 1));
      EXPECT_NEAR(shown, seen * period, 0.02 + 0.002 * seen * period) << c.cm << " cm, count " << seen;
    }
    EXPECT_EQ(seen, 5) << c.cm;
  }
}

TEST_F(EnergyAndPotentialTest, TheCountAndTheClockFollowTheRun) {
  putPeg(0, 200);
  frame(30);
  pull(-100);
  frame(1);
  EXPECT_EQ(p->count(), 0) << "the release point is passed at once";
  EXPECT_EQ(p->countLabel()->text(), "全振动次数n=0次");
  const double L = kL300, Ls = kL300 - 200;
  const double period = std::numbers::pi * (std::sqrt(L / kG) + std::sqrt(Ls / kG));
  frame(int(period * 60 * 0.6));
  EXPECT_EQ(p->count(), 0) << "half a swing on each length";
  frame(int(period * 60 * 0.45));
  EXPECT_EQ(p->count(), 1) << "one full oscillation back at the release point";
  EXPECT_EQ(p->countLabel()->text(), "全振动次数n=1次");
  const double e = engine().getTimer() - p->runStart();
  EXPECT_EQ(p->timeLabel()->text(), PegString::clock(e));
  // Paused, nothing counts on.
  engine().setPlay(false);
  const auto shown = p->timeLabel()->text();
  frame(100);
  EXPECT_EQ(p->timeLabel()->text(), shown);
  engine().setPlay(true);
  // A new pull sets the count back; the clock runs on until the release.
  const auto at = ball().position();
  touch(1, TouchPhase::Began, at.x, at.y);
  EXPECT_EQ(p->countLabel()->text(), "全振动次数n=0次");
  EXPECT_EQ(p->timeLabel()->text(), "00:00");
  EXPECT_FALSE(p->allowDrag());
  frame(3);
  EXPECT_NE(p->timeLabel()->text(), "00:00") << "the earlier run's clock goes on";
  touch(1, TouchPhase::Ended, at.x, at.y);
  EXPECT_TRUE(p->allowDrag()) << "a tap gives the apparatus back";
}

TEST_F(EnergyAndPotentialTest, StopWhileWrappedHangsTheBallOnItsFullLength) {
  putPeg(0, 200);
  frame(30);
  pull(-150);
  for (int k = 0; k < 100 && !p->wrapped(); ++k) frame();
  frame(5);
  ASSERT_TRUE(p->wrapped());
  p->stop();
  EXPECT_FALSE(p->wrapped());
  EXPECT_FALSE(p->running());
  EXPECT_DOUBLE_EQ(p->stringJoint()->jointMax, kL300);
  EXPECT_DOUBLE_EQ(p->stringJoint()->anchor1.y, 16);
  EXPECT_NEAR(ballInFrame().y, kL300, 1e-6);
  frame(60);
  EXPECT_NEAR(ballInFrame().y, kL300 + 16, 0.5);
}

TEST_F(EnergyAndPotentialTest, TheBarStaysAboveTheBallAndNoDeeperThanTheStringAllows) {
  frame(30);
  // Dropped deeper than 2 d − 100 below the mount it comes back up to it.
  dragBar({{200, 400}, {200, 620}});
  EXPECT_NEAR(p->bar()->body()->position().y - kFrameY, 500, 1e-6);
  EXPECT_GT(p->pegPoint().x, 150) << "dropped away from the centre line it stays where it was put";
  // Pulling the ball up under the bar pushes the bar up, 50 above the ball.
  p->stop();
  putPeg(150, 300);
  frame(2);
  const auto at = ball().position();
  touch(1, TouchPhase::Began, at.x, at.y);
  for (int k = 1; k <= 10; ++k) {
    touch(1, TouchPhase::Moved, at.x + 25 * k, at.y - 20 * k);
    frame(3);
  }
  frame(10);
  EXPECT_NEAR(p->pegPoint().y, ballInFrame().y - 50, 1e-6);
  touch(1, TouchPhase::Ended, at.x + 250, at.y - 200);
}

TEST_F(EnergyAndPotentialTest, TheFieldsKeepAPositiveMassAndAStringOfNoLengthChangesNothing) {
  struct Case {
    const char* text;
    double mass;
    const char* shown;
  } cases[] = {{"25", 25, "25"}, {"0", 25, "25"}, {"", 25, "25"}, {"999", 999, "999"}};
  for (const auto& c : cases) {
    p->massField()->setFocus();
    p->massField()->setText(c.text);
    p->massField()->clearFocus();
    EXPECT_NEAR(ball().mass(), c.mass, 1e-9) << c.text;
    EXPECT_EQ(p->massField()->text(), c.shown);
  }
  // A new length hangs the ball anew; a length of 0 leaves the string as it was.
  p->lengthField()->setFocus();
  p->lengthField()->setText("200");
  p->lengthField()->clearFocus();
  frame(60);
  EXPECT_NEAR(ballInFrame().y, PegString::length(200) + 16, 0.5);
  p->lengthField()->setFocus();
  p->lengthField()->setText("0");
  p->lengthField()->clearFocus();
  EXPECT_DOUBLE_EQ(p->stringJoint()->jointMax, PegString::length(200));
  frame(120);
  EXPECT_NEAR(ballInFrame().y, PegString::length(200) + 16, 0.5) << "the ball drops back onto the unchanged string";
  const auto v = ball().velocity();
  EXPECT_LT(std::hypot(v.x, v.y), 1e5);
}

TEST_F(EnergyAndPotentialTest, TheReferenceLineMovesUpAndDownWithAFinger) {
  auto line = p->referenceLine();
  const Point on = line->localToGlobal({700, 0});
  touch(3, TouchPhase::Began, on.x, on.y);
  touch(3, TouchPhase::Moved, on.x + 40, on.y - 30);
  touch(3, TouchPhase::Moved, on.x + 80, on.y - 60);
  touch(3, TouchPhase::Ended, on.x + 80, on.y - 60);
  EXPECT_DOUBLE_EQ(line->x(), -500);
  EXPECT_DOUBLE_EQ(line->y(), 340);
}

TEST_F(EnergyAndPotentialTest, NothingRunsAwayAtTheExtremes) {
  struct Case {
    const char *cm, *mass;
    double pegDepth, dx, dy;
  } cases[] = {{"999", "999", 300, -600, -500}, {"1", "1", 100, 0, -50}, {"50", "999", 30, -200, -200},
               {"300", "1", 380, -400, -300}};
  for (const auto& c : cases) {
    p->lengthField()->setText(c.cm);
    p->lengthFocusOut();
    p->massField()->setText(c.mass);
    p->massFocusOut();
    putPeg(0, c.pegDepth);
    frame(10);
    pull(c.dx, c.dy);
    for (int k = 0; k < 600; ++k) {
      frame();
      for (const auto& b : {p->ball()->body(), p->bar()->body()}) {
        const auto x = b->position(), v = b->velocity();
        ASSERT_TRUE(std::isfinite(x.x) && std::isfinite(x.y)) << c.cm;
        ASSERT_LT(std::hypot(v.x, v.y), 1e5) << c.cm << " cm, step " << k << (b == p->bar()->body() ? " bar" : " ball");
      }
    }
    p->stop();
  }
}

// The fields, the bar and the line outlive an undo or a reopened file; a
// record without them gives the starting ones, a hostile one is clamped.
TEST_F(EnergyAndPotentialTest, ARestoredApparatusKeepsItsSettingsAndRemovalLeavesNothing) {
  putPeg(0, 200);
  p->lengthField()->setText("150");
  p->lengthFocusOut();
  p->massField()->setText("30");
  p->massFocusOut();
  p->referenceLine()->setY(320);
  frame(30);
  pull(-60);
  frame(20);
  auto restore = [](const platform::core::Value& record) { return restoreOnBench<EnergyAndPotential>(record); };
  auto record = p->getData();
  auto again = restore(record);
  ASSERT_TRUE(again->body());
  EXPECT_EQ(again->lengthField()->text(), "150");
  EXPECT_EQ(again->massField()->text(), "30");
  EXPECT_NEAR(again->ball()->body()->mass(), 30, 1e-9);
  EXPECT_NEAR(again->pegPoint().x, 0, 1e-6);
  EXPECT_NEAR(again->pegPoint().y, p->pegPoint().y, 1e-6) << "where the ball had pushed it";
  EXPECT_DOUBLE_EQ(again->referenceLine()->y(), 320);
  EXPECT_EQ(again->count(), 0);
  EXPECT_FALSE(again->running());
  EXPECT_EQ(again->getData(), record) << "saved, opened and saved again: equal";

  auto older = record;
  for (const char* k : {"bl", "mass", "barX", "barY", "lineY"}) older.erase(k);
  auto fresh = restore(older);
  EXPECT_EQ(fresh->lengthField()->text(), "300");
  EXPECT_EQ(fresh->massField()->text(), "10");
  EXPECT_NEAR(fresh->bar()->body()->position().x - fresh->body()->position().x, 100, 1e-9);
  EXPECT_DOUBLE_EQ(fresh->referenceLine()->y(), 400);

  auto hostile = record;
  hostile["bl"] = 1e9;
  hostile["mass"] = -3.0;
  hostile["barX"] = NAN;
  hostile["barY"] = "deep";
  hostile["lineY"] = -1e300;
  auto h = restore(hostile);
  EXPECT_EQ(h->lengthField()->text(), "999");
  EXPECT_EQ(h->massField()->text(), "1");
  EXPECT_DOUBLE_EQ(h->referenceLine()->y(), -600);
  frame(30);
  EXPECT_TRUE(std::isfinite(h->ball()->body()->position().y));

  auto ballBody = p->ball()->body(), barBody = p->bar()->body(), dotBody = p->passSensor()->body();
  auto joint = p->stringJoint();
  auto line = p->referenceLine();
  ASSERT_TRUE(mech::DragUtil::isDraggable(*line));
  p->parent()->removeFromParent();
  frame(2);
  EXPECT_FALSE(ballBody->world());
  EXPECT_FALSE(barBody->world());
  EXPECT_FALSE(dotBody->world());
  EXPECT_FALSE(joint->world());
  EXPECT_FALSE(mech::DragUtil::isDraggable(*line));
}

}  // namespace
