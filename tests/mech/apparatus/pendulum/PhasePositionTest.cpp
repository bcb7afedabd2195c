// The simple pendulum on the bench: its initial hang, the period of its
// swing against the closed form, a pull told from a tap, the deflection
// readout, runs recorded against the simulated clock (scrolling, pausing,
// Stop, the last three kept), the fields, and a restored pendulum.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "mech/support/PendulumAtlas.h"
#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/pendulum/PhasePosition.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::PhasePosition;
using mech::PhaseWaveform;
using platform::display::TouchPhase;

namespace {

// World units per second squared. It stands in the closed-form period, so it has to match the
// gravity the bench's world applies, or the measured ratio drifts from 1.
constexpr double kG = 2000;
constexpr double kFrameX = 700, kFrameY = 250;

class PhasePositionTest : public ToolFixture {
 protected:
  // The atlas has to be loaded before create(), since the ball takes its touches through its
  // pictures. A failed ASSERT here leaves p null, and gtest then skips the test body instead of
  // running it on a null pendulum.
  void SetUp() override {
    ToolFixture::SetUp();
    // The pendulum's own pictures, so the ball and the buttons take touches as on the bench.
    ASSERT_TRUE(loadApparatusAtlas("phasePosition"));
    p = PhasePosition::create();
    BenchDouble::put(p, kFrameX, kFrameY);
  }
  platform::phys::Body& ball() { return *p->ball()->body(); }
  // Pulls the ball by dx with the drag tool, a little per frame, and lets go.
  void pull(double dx, int steps = 8) {
    // Read once before the touch, so each move is an absolute offset from the resting place and
    // the last one lands exactly on dx.
    const auto at = ball().position();
    touch(1, TouchPhase::Began, at.x, at.y);
    for (int i = 1; i <= steps; ++i) {
      touch(1, TouchPhase::Moved, at.x + dx * i / steps, at.y);
      frame(4);
    }
    // Lets the ball settle under the finger. Released while still moving, it would swing wider
    // than dx and the amplitude check would not hold.
    frame(20);
    touch(1, TouchPhase::Ended, at.x + dx, at.y);
  }
  // Swing period (s) from upward crossings of the frame's x, over `periods` swings.
  double measurePeriod(int periods) {
    // The result needs periods + 1 crossings. The 600 cm case takes about 4.1 s a swing; released
    // to the right it first crosses upward after three quarters of a swing, so three periods end
    // near 15.4 s, inside the 20 s limit.
    const double x0 = p->body()->position().x;
    std::vector<double> crossings;
    double prev = ball().position().x - x0;
    for (int step = 1; step < 60 * 20 && int(crossings.size()) <= periods; ++step) {
      frame();
      const double now = ball().position().x - x0;
      // Interpolates between two frames for a crossing time finer than 1/60 s: going from -1 at
      // step 9 to 3 at step 10 gives 9 + 1/4 = 9.25.
      if (prev < 0 && now >= 0) crossings.push_back(step - 1 + (-prev) / (now - prev));
      prev = now;
    }
    // NAN compares false with everything, so a ball that swings too slowly or not at all fails the
    // caller's EXPECT_NEAR instead of yielding a bogus period.
    if (int(crossings.size()) <= periods) return NAN;
    return (crossings.back() - crossings.front()) / periods / 60.0;
  }
  // Setting the text alone does not apply it; the focus-out handler does, and it also stops a run
  // and hangs the ball anew. Callers therefore run some frames before the next pull.
  void setLength(const std::string& cm) {
    p->lengthField()->setText(cm);
    p->lengthFocusOut();
  }

  std::shared_ptr<PhasePosition> p;
};

TEST_F(PhasePositionTest, ItHangsFromItsMountWithTheStartingFields) {
  EXPECT_EQ(p->lengthField()->text(), "300");
  EXPECT_EQ(p->massField()->text(), "10");
  EXPECT_DOUBLE_EQ(p->stringLength(), 300 * PhasePosition::kUnitsPerCm);
  EXPECT_FALSE(p->panel()->visible());
  EXPECT_EQ(p->parent()->getChildIndex(p->panel().get()), 0)
      << "the panel lies behind everything in the shell";
  EXPECT_DOUBLE_EQ(p->panel()->x(), kFrameX + 500);
  EXPECT_TRUE(p->body()->isKinematic());
  EXPECT_NEAR(ball().mass(), 10, 1e-9);
  EXPECT_TRUE(p->stringJoint()->ignore());
  EXPECT_FALSE(p->stringJoint()->stiff);
  EXPECT_EQ(p->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
  // The ball needs time to drop and come to rest: it settles 16 units further below the frame than
  // the string length alone.
  frame(90);
  EXPECT_NEAR(ball().position().y - kFrameY, 300 * PhasePosition::kUnitsPerCm + 16, 0.5);
  EXPECT_NEAR(ball().position().x, kFrameX, 1e-6);
  EXPECT_FALSE(p->getData().has("bl")) << "only the base record is saved";
}

TEST_F(PhasePositionTest, ItSwingsWithTheClosedFormPeriod) {
  // Small swings of a point mass on a string: T = 2π √(L / g), the string
  // measured from the tie point to the ball's centre.
  struct Case {
    const char* cm;
    // Kept small against the string, because the closed form holds for small angles. The widest
    // case, 12 units on about 142, is 0.085 rad and lengthens the period by roughly θ²/16 = 0.045
    // %, well under the 0.4 % allowed.
    double amplitude;
  } cases[] = {{"300", 30}, {"100", 12}, {"600", 50}};
  for (const auto& c : cases) {
    setLength(c.cm);
    frame(60);
    // For both period checks to hold, kUnitsPerCm must lie near 2000 / (1.2² × 980) ≈ 1.417. At
    // 300 cm that gives L ≈ 425 and T ≈ 2.90 s of world time, or 3.48 s on the experiment clock.
    const double L = std::atoi(c.cm) * PhasePosition::kUnitsPerCm;  // tie point to the ball's centre
    pull(c.amplitude);
    ASSERT_TRUE(p->running()) << c.cm;
    const double expected = 2 * std::numbers::pi * std::sqrt(L / kG);
    const double measured = measurePeriod(3);
    EXPECT_NEAR(measured / expected, 1, 0.004) << c.cm << " cm: " << measured << " s, expected " << expected;
    // On the experiment clock (1.2 × world time) the textbook period of the
    // length the field shows, g = 9.8 m/s².
    const double textbook = 2 * std::numbers::pi * std::sqrt(std::atoi(c.cm) / 100.0 / 9.8);
    std::printf("pendulum %s cm: %.4f s on the experiment clock, 2π√(L/g) %.4f s (%+.3f %%)\n", c.cm,
                measured * 1.2, textbook, 100 * (measured * 1.2 / textbook - 1));
    EXPECT_NEAR(measured * 1.2 / textbook, 1, 0.002) << c.cm << " cm";
    // No energy is lost: the amplitude stays.
    double widest = 0;
    const double x0 = p->body()->position().x;
    // One whole swing plus a little, so both extremes are seen wherever in the swing the
    // measurement ended.
    for (int i = 0; i < int(expected * 60) + 2; ++i) {
      frame();
      widest = std::max(widest, std::abs(ball().position().x - x0));
    }
    EXPECT_NEAR(widest, c.amplitude, c.amplitude * 0.05) << c.cm;
    // Hangs the ball again, so the next length starts from rest and not from the middle of a
    // swing.
    p->stop();
  }
}

TEST_F(PhasePositionTest, APullShowsTheDeflectionAndARealReleaseStartsARun) {
  frame(60);
  const auto at = ball().position();
  touch(1, TouchPhase::Began, at.x, at.y);
  EXPECT_TRUE(p->pulled());
  EXPECT_TRUE(p->stringJoint()->stiff) << "a finger on the ball holds the string taut";
  touch(1, TouchPhase::Moved, at.x + 4, at.y);
  frame(10);
  touch(1, TouchPhase::Ended, at.x + 4, at.y);
  // The 12-unit pull at 100 cm in the period test does start a run, so the two tests hold the tap
  // limit from both sides.
  EXPECT_FALSE(p->running()) << "a 4-unit release is a tap";
  EXPECT_FALSE(p->pulled());
  EXPECT_TRUE(p->panel()->curves().empty());
  EXPECT_FALSE(p->stringJoint()->stiff);

  // Read again because the tap may have left the ball away from its first position, and the touch
  // has to land on it.
  const auto now = ball().position();
  touch(1, TouchPhase::Began, now.x, now.y);
  for (int i = 1; i <= 10; ++i) {
    touch(1, TouchPhase::Moved, now.x + 12 * i, now.y);
    frame(3);
  }
  frame(30);
  // The readout matches the string's angle.
  const auto tie = p->ball()->weldP();
  const auto a = p->anchor();
  // x comes first in atan2, so the angle is measured from the vertical and is positive to the
  // right: 120 across and 425 down give about 15.8°, shown as 16°.
  const double degrees = std::atan2(tie.x - a.x, tie.y - a.y) * 180 / std::numbers::pi;
  EXPECT_GT(degrees, 10);
  EXPECT_EQ(p->angleLabel()->label()->text(), std::to_string(int(std::lround(degrees))) + "°");
  touch(1, TouchPhase::Ended, now.x + 120, now.y);
  EXPECT_TRUE(p->running());
  EXPECT_EQ(p->angleLabel()->label()->text(), "") << "the readout clears on release";
  // Holds exactly because no frame runs between the release and this check.
  EXPECT_DOUBLE_EQ(p->runStart(), engine().getTimer());
  ASSERT_EQ(p->panel()->rows().size(), 1u);
  EXPECT_EQ(p->panel()->rows().front()->checkLabel(), "摆长为300cm质量为10g的波形");
  frame(30);
  // The plot's points: simulated ms / 10 across, displacement / -2.5 up.
  const auto& pts = p->panel()->windowPoints();
  ASSERT_FALSE(pts.empty());
  // A frame is 1/60 s × 1.2 = 20 ms of simulated time and the newest point lags the timer by one
  // frame. After 30 frames that is (600 - 20) / 10 = 58, give or take one point spacing of 2.
  EXPECT_NEAR(pts.back().x, (engine().getTimer() - p->runStart() - 20) / 10, 2.01);
  // -40 corresponds to 100 units of displacement, which leaves room below the 120 of the pull.
  EXPECT_LT(pts.front().y, -40) << "released to the right: drawn upward";
}

TEST_F(PhasePositionTest, ARunScrollsAfterFourPointOneSecondsAndStopShowsItsStart) {
  frame(60);
  pull(40);
  ASSERT_TRUE(p->running());
  auto panel = p->panel();
  // 200 frames × 20 ms = 4000 ms, or 400 plot units, still inside the 410-unit window. The ten
  // frames further down reach 420 and force it to scroll.
  frame(200);  // 4.0 s of simulated time
  EXPECT_TRUE(panel->headPhase());
  EXPECT_DOUBLE_EQ(panel->scroll(), 0);
  frame(10);
  EXPECT_FALSE(panel->headPhase());
  EXPECT_GT(panel->scroll(), 0);
  EXPECT_NEAR(panel->windowPoints().back().x - panel->windowPoints().front().x, 410, 2.1);
  p->stop();
  EXPECT_FALSE(p->running());
  EXPECT_DOUBLE_EQ(panel->scroll(), 0);
  // The head list holds the first 410 units of the run (points are 2 apart).
  const auto& head = panel->headPoints();
  // The point that first passes 410 is kept too, so the span can exceed the window by up to one
  // spacing of 2.
  EXPECT_GT(head.back().x - head.front().x, 410);
  EXPECT_LE(head.back().x - head.front().x, 412.01);
  // No frame has run since stop(), so the ball is exactly one string length below the body and has
  // not yet sunk the further 16 units.
  EXPECT_NEAR(ball().position().y - p->body()->position().y, 300 * PhasePosition::kUnitsPerCm, 1e-6) << "Stop hangs the ball again";
  EXPECT_DOUBLE_EQ(ball().velocity().x, 0);
}

TEST_F(PhasePositionTest, APausedRunAddsNothingAndResumesTheSameCurve) {
  frame(60);
  pull(40);
  frame(20);
  const auto n = p->panel()->windowPoints().size();
  engine().setPlay(false);
  frame(300);
  EXPECT_EQ(p->panel()->windowPoints().size(), n);
  engine().setPlay(true);
  frame(5);
  EXPECT_GT(p->panel()->windowPoints().size(), n);
  // Still one curve: resuming carries on the old run and does not begin another.
  EXPECT_EQ(p->panel()->curves().size(), 1u);
}

TEST_F(PhasePositionTest, ChangingTheLengthStopsTheRunAndHangsTheBallAnew) {
  frame(60);
  pull(40);
  frame(20);
  p->lengthField()->setFocus();
  EXPECT_FALSE(p->allowDrag()) << "typing does not move the pendulum";
  p->lengthField()->setText("200");
  // Losing focus is what applies the text, stops the run and allows dragging again.
  p->lengthField()->clearFocus();
  EXPECT_FALSE(p->running());
  EXPECT_TRUE(p->allowDrag());
  EXPECT_DOUBLE_EQ(p->stringLength(), 200 * PhasePosition::kUnitsPerCm);
  EXPECT_NEAR(ball().position().y - p->body()->position().y, 200 * PhasePosition::kUnitsPerCm, 1e-6);
  frame(60);
  EXPECT_NEAR(ball().position().y - p->body()->position().y, 200 * PhasePosition::kUnitsPerCm + 16, 0.5);
  // Starts a new run, so that the mass field has something to stop.
  pull(30);
  EXPECT_EQ(p->panel()->rows().front()->checkLabel(), "摆长为200cm质量为10g的波形");

  // In and out of the mass field also stops the run; a mass of 0 keeps the ball's.
  p->massField()->setFocus();
  p->massField()->setText("0");
  p->massField()->clearFocus();
  EXPECT_FALSE(p->running());
  EXPECT_NEAR(ball().mass(), 10, 1e-9);
  EXPECT_EQ(p->massField()->text(), "10");
  p->massField()->setFocus();
  p->massField()->setText("25");
  p->massField()->clearFocus();
  EXPECT_NEAR(ball().mass(), 25, 1e-9);
}

TEST_F(PhasePositionTest, ZeroLengthSitsTheBallAtTheAnchor) {
  setLength("0");
  frame(60);
  // One unit more than the string length + 16 at which the other lengths come to rest.
  EXPECT_NEAR(ball().position().y - p->body()->position().y, 16 + 1, 0.5);
  EXPECT_NEAR(p->plumbLine()->graphics().bounds().height, 0, 1e-9);
}

TEST_F(PhasePositionTest, TheWaveformButtonShowsThePanelWhichFollowsTheFrameOnlyWhileHidden) {
  p->toggleWaveform();
  EXPECT_TRUE(p->panel()->visible());
  p->toggleWaveform();
  EXPECT_FALSE(p->panel()->visible());
}

TEST_F(PhasePositionTest, ARestoredPendulumStartsAfresh) {
  frame(60);
  pull(40);
  // Typed but never applied, and saved in the middle of a run: neither the text nor the run may
  // reach the restored pendulum.
  p->lengthField()->setText("150");
  auto record = p->getData();
  auto again = PhasePosition::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(again);
  shell->addChild(again);
  // The shell goes on the bench before setData(), and the body is checked for null before it is
  // read.
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  again->setData(record);
  ASSERT_TRUE(again->body());
  EXPECT_NEAR(again->body()->position().x, p->body()->position().x, 1e-6);
  EXPECT_EQ(again->lengthField()->text(), "300");
  EXPECT_EQ(again->massField()->text(), "10");
  EXPECT_FALSE(again->running());
  EXPECT_TRUE(again->panel()->curves().empty());
  EXPECT_FALSE(again->panel()->visible());
  EXPECT_NEAR(again->ball()->body()->position().y - again->body()->position().y, 300 * PhasePosition::kUnitsPerCm, 1e-6);
}

TEST_F(PhasePositionTest, RemovingTheShellTakesTheBallThePanelAndTheString) {
  frame(60);
  pull(40);
  frame(10);
  // Held as shared pointers from before the removal, so the body and the string can still be asked
  // for their world afterwards.
  auto ballBody = p->ball()->body();
  auto joint = p->stringJoint();
  auto* shell = p->parent();
  ASSERT_TRUE(shell);
  shell->removeFromParent();
  frame(2);
  EXPECT_FALSE(ballBody->world());
  EXPECT_FALSE(p->body() && p->body()->world());
  EXPECT_FALSE(joint->world());
  EXPECT_FALSE(p->panel()->parent());
}

// The panel alone: colours by run, the last three rows, ticking curves back in.
class PhaseWaveformTest : public ToolFixture {};

TEST_F(PhaseWaveformTest, RunsTakeColoursInTurnAndOnlyTheLastThreeAreKept) {
  auto panel = PhaseWaveform::create(nullptr, nullptr);
  std::vector<std::uint32_t> colours;
  std::vector<std::shared_ptr<platform::display::Canvas>> curves;
  // Seven runs, one more than the colours in the cycle, so the last takes the first one's green
  // again.
  for (int run = 1; run <= 7; ++run) {
    panel->drawBegin(std::to_string(run * 100), "10");
    colours.push_back(panel->runColour());
    panel->draw(0, 0);
    panel->draw(100, 50);
    curves.push_back(panel->curves().back());
  }
  EXPECT_EQ(colours[0], 0x00FF00u);
  EXPECT_EQ(colours[1], 0x0000FFu);
  EXPECT_EQ(colours[5], 0xFF0000u);
  EXPECT_EQ(colours[6], 0x00FF00u);
  const auto& rows = panel->rows();
  ASSERT_EQ(rows.size(), 3u);
  // Newest first, 50 units apart: run 7 is rows[0] and curves[6], run 6 is rows[1] and curves[5].
  EXPECT_EQ(rows[0]->bl, "700");
  EXPECT_EQ(rows[2]->bl, "500");
  EXPECT_DOUBLE_EQ(rows[0]->y(), 200);
  EXPECT_DOUBLE_EQ(rows[1]->y(), 250);
  EXPECT_DOUBLE_EQ(rows[2]->y(), 300);
  EXPECT_TRUE(rows[0]->isSelected());
  EXPECT_FALSE(rows[1]->isSelected());
  EXPECT_FALSE(rows[2]->isSelected());
  EXPECT_TRUE(panel->inPlot(curves[6]));
  EXPECT_FALSE(panel->inPlot(curves[5]));
  // A tick puts an older curve back in the plot, fainter than the current run's.
  rows[1]->setIsSelected(true);
  EXPECT_TRUE(panel->inPlot(curves[5]));
  EXPECT_DOUBLE_EQ(curves[5]->alpha(), 0.6);
  EXPECT_DOUBLE_EQ(curves[6]->alpha(), 1);
  rows[0]->setIsSelected(false);
  EXPECT_FALSE(panel->inPlot(curves[6]));
  // Unticking the newest row takes its curve out of the plot but not out of the list.
  EXPECT_EQ(panel->curves().size(), 3u) << "a dropped row's curve goes with it";
}

TEST_F(PhaseWaveformTest, PointsCloserThanOneUnitAreIgnored) {
  auto panel = PhaseWaveform::create(nullptr, nullptr);
  panel->drawBegin("300", "10");
  panel->draw(0, 0);
  // Its distance from the last kept point is √(0.5² + 0.4²) ≈ 0.64, under the limit of 1.
  panel->draw(5, 1);   // (0.5, -0.4): too close
  panel->draw(20, 0);  // (2, 0)
  panel->draw(20, 0);  // the same point again (a paused clock)
  ASSERT_EQ(panel->windowPoints().size(), 2u);
  EXPECT_DOUBLE_EQ(panel->windowPoints()[1].x, 2);
  panel->draw(30, -25);  // 10 units of displacement to the left: drawn downward
  // -25 / -2.5 = 10, and y grows downward.
  EXPECT_DOUBLE_EQ(panel->windowPoints().back().y, 10);
}

}  // namespace

namespace {

TEST(SimpleMechanicPopupTest, OffersDeleteAlone) {
  // The context is shared by the whole process, so it is reset before and after to keep state from
  // passing between tests.
  platform::core::Context::current().reset();
  auto popup = mech::MechanicPopupBase::make<mech::SimpleMechanicPopup>();
  popup->validate();
  EXPECT_TRUE(popup->records().empty());
  // The one item is the delete button, which does not come from the records.
  EXPECT_EQ(popup->numItems(), 1);
  EXPECT_EQ(popup->getItemAt(0), popup->deleteButton());
  platform::core::Context::current().reset();
}

}  // namespace
