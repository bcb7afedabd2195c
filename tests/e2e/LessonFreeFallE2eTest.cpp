// The free-fall lesson (docs/lessons.md) as a student does it: the
// vertical ticker timer and a hooked weight dragged off the toolbox, the
// weight carried onto the tape's hook, the world played and the timer
// switched on; after the fall the tape pulled off sideways, its markers
// drawn to its first and last dots and its speed scale chosen: it reads
// the acceleration of free fall, g = 9.8 m/s².

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kTimer = "cn.com.mirelo.mech.view::VTickerTimer";
constexpr const char* kTapeIn = "cn.com.mirelo.mech.view.vTickerTimer::VNeiPaper";
constexpr const char* kHook = "cn.com.mirelo.mech.view.vTickerTimer::VpaperHock";
constexpr const char* kTape = "cn.com.mirelo.mech.view::VpaperTicker";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

}  // namespace

TEST(LessonFreeFallE2eTest, TheTapeOfAFallingWeightReadsG) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", true, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kTimer, {700, 400}));
  const Xy t = at(s.body(kTimer));
  const Xy h = at(s.body(kHook));

  // The weight let go beside the timer, then carried by its middle until
  // its top hook is on the tape's hook.
  ASSERT_TRUE(s.fromToolbox(kWeight, {h.x + 330, h.y + 95}));
  s.frames(2);
  const Xy top = at(s.body(kWeightHook));
  const Xy grip = at(s.body(kWeight));
  s.drag(grip, {grip.x + (h.x - top.x), grip.y + (h.y - top.y)}, 10);
  s.playOrPause();
  s.frames(20);
  const Xy hung = at(s.body(kWeightHook));
  EXPECT_NEAR(hung.x, h.x, 12) << "the weight hangs on the tape's hook";
  EXPECT_NEAR(hung.y, h.y, 12);

  // The timer's switch (110 left of and 10 below its middle), then the fall.
  s.tap({t.x - 110, t.y + 10});
  s.frames(50);
  // The timer switched off, and the tape pulled off sideways below it.
  s.tap({t.x - 110, t.y + 10});
  s.frames(5);
  const Xy pull{at(s.body(kTapeIn)).x, t.y + 120};
  s.drag(pull, {pull.x + 200, pull.y}, 4);
  s.frames(90);
  ASSERT_TRUE(s.body(kTape).is_object()) << "a paper tape lies on the bench";

  // Its markers drawn out to the first and last dots, its speed scale chosen.
  std::string why;
  const auto shown = s.tapeAcceleration("VpaperTicker", why);
  ASSERT_TRUE(shown) << why;
  s.foldToolbox();
  s.shot("free-fall");
  std::printf("tape reads %s\n", shown->c_str());
  EXPECT_NEAR(std::atof(shown->c_str() + 2), 9.8, 0.1);
  EXPECT_EQ(s.stop(), 0);
}
