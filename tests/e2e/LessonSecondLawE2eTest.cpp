// The second-law lesson (docs/lessons.md) as a student does it: the
// pulley board, the ticker timer, the trolley and a 50 g hooked weight
// dragged off the toolbox; the board fixed with the fix tool and made
// smooth in its popup, the tape slid onto the trolley, the timer switched
// on while the world plays; the tape torn off, its markers drawn to its
// first and last dots and its speed scale chosen in its menu: it reads
// a = M·g/(M+m), 4.45 m/s² for the 50 g load on the 60 g trolley.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::PulleyLongBoard";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";
constexpr const char* kTimer = "cn.com.mirelo.mech.view::HTickerTimer";
constexpr const char* kTape = "cn.com.mirelo.mech.view::HpaperTicker";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";

}  // namespace

TEST(LessonSecondLawE2eTest, TheTapeReadsMgOverTheTotalMass) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", true, &error)) << error;

  // The board, fixed where it was put, and made smooth in its popup.
  ASSERT_TRUE(s.fromToolbox(kBoard, {900, 700}));
  const Xy c = at(s.body(kBoard));
  s.fixTool();
  ASSERT_EQ(s.toolName(), "fixed");
  s.tap({c.x - 300, c.y + 15});
  s.handTool();
  s.doubleTap({c.x + 100, c.y + 15});
  s.frames(5);
  const auto switches = s.nodesOfClass("QxMechToggleSwitch");
  ASSERT_EQ(switches.size(), 1u) << "the smooth switch";
  s.tap(centreOf(switches.front()));
  s.frames(10);
  s.tap({600, 300});  // the popup closes
  s.frames(10);

  // The timer on the board's left end, nudged so that it docks.
  const Xy dock{c.x - 250, c.y - 50};
  ASSERT_TRUE(s.fromToolbox(kTimer, dock));
  const Xy grip{dock.x - 60, dock.y - 200};
  s.drag(grip, {grip.x + 10, grip.y}, 2);
  s.frames(1);
  auto onTimer = [&](double tx, double ty) { return Xy{dock.x + 10 + tx, dock.y + ty}; };

  // The trolley just right of the tape's end; the tape slid onto it.
  const Xy carAt = onTimer(143.25 + 20 + 45, -5);
  ASSERT_TRUE(s.fromToolbox(kCar, carAt));
  const Xy tapeGrip = onTimer(-300, 0);
  s.drag(tapeGrip, {tapeGrip.x + 40, tapeGrip.y}, 4);

  // A 50 g weight let go on the hanging hook (its tile is held 30 right of
  // and 35 below its middle).
  ASSERT_TRUE(s.fromToolbox(kWeight, {c.x + 560 - 2.7 + 30, c.y + 120 + 36.1 + 35}));
  s.frames(3);

  // Play, then the timer's switch.
  s.playOrPause();
  s.frames(5);
  const Xy button = onTimer(103.05, -149.05);
  s.tap(button);
  s.frames(35);
  EXPECT_GT(at(s.body(kCar)).x - carAt.x, 100) << "the load pulled the trolley along";

  // The timer off, the world paused, the tape torn off downwards.
  s.tap(button);
  s.playOrPause();
  const Xy pullFrom = onTimer(-100, 0);
  s.drag(pullFrom, {pullFrom.x, pullFrom.y + 300}, 6);
  s.frames(90);
  ASSERT_TRUE(s.body(kTape).is_object()) << "a paper tape lies on the bench";

  // Its markers drawn out to the first and last dots, its speed scale chosen.
  std::string why;
  const auto shown = s.tapeAcceleration("HpaperTicker", why);
  ASSERT_TRUE(shown) << why;
  s.foldToolbox();
  s.shot("second-law");
  const double a = std::atof(shown->c_str() + 2);
  // The trolley 60 g, the load 50 g: a = M·g/(M+m) = 4.45 m/s², the hooks
  // and the turning wheels taking up to 2 % of it.
  const double M = 50, m = 60, law = M * 9.8 / (M + m);
  std::printf("tape reads %s, M·g/(M+m) = %.3f m/s²\n", shown->c_str(), law);
  EXPECT_NEAR(a, law, 0.02 * law);
  EXPECT_EQ(s.stop(), 0);
}
