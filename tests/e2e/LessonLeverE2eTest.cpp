// The lever lesson (docs/lessons.md) as a student does it: the lever
// dragged off the toolbox, a 50 g hooked weight hung on the fourth hook
// left of the pivot (an arm of 4 marks): the beam turns to its limit on
// that side; a second weight, made 100 g in its popup, hung on the second
// hook right of the pivot: 50 g × 4 = 100 g × 2, and the beam comes back
// level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/Carrying.h"
#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kLever = "cn.com.mirelo.mech.view.leverRule::LeverRule";
constexpr const char* kBeam = "cn.com.mirelo.mech.view.leverRule::TopRule";
constexpr const char* kLeverHook = "cn.com.mirelo.mech.view.leverRule::LeverHook";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

double tilt(Lesson& s) { return s.body(kBeam)["rotation"].get<double>(); }

// A new hooked weight let go on the floor at `dropX`, carried by the hand
// until its top hook comes up from 100 below to 15 below the lever's hook
// `index` (0 … 9, left to right), held there a moment and let go.
void hangOn(Lesson& s, int index, double dropX) {
  ASSERT_TRUE(s.fromToolbox(kWeight, {dropX, 1300}));
  s.frames(40);
  Json w;
  for (auto& b : s.bodies(kWeight))
    if (!w.is_object() || b["y"].get<double>() > w["y"].get<double>()) w = b;
  auto hooks = s.bodies(kLeverHook);
  ASSERT_EQ(hooks.size(), 10u);
  std::sort(hooks.begin(), hooks.end(), [](const Json& a, const Json& b) { return a["x"] < b["x"]; });
  const Xy from = at(w), top = at(nearest(s.lab, kWeightHook, w)), hook = at(hooks[index]);
  const Xy to{hook.x - (top.x - from.x), hook.y + 15 - (top.y - from.y)};
  s.touch("began", from);
  for (int i = 1; i <= 30; ++i) s.touch("moved", {from.x + (to.x - from.x) * i / 30, from.y + (to.y + 100 - from.y) * i / 30});
  for (int i = 1; i <= 20; ++i) s.touch("moved", {to.x, to.y + 100 - 5.0 * i});
  s.frames(10);
  s.touch("ended", to);
}

}  // namespace

TEST(LessonLeverE2eTest, EqualMomentsBringTheBeamBackLevel) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kLever, {800, 900}));
  s.frames(60);

  hangOn(s, 1, 600);  // 4 marks left of the pivot
  s.frames(200);
  std::printf("50 g on the left: tilt %.3f rad\n", tilt(s));
  EXPECT_NEAR(tilt(s), -0.3, 0.01) << "the left end goes down to its limit";

  hangOn(s, 6, 1100);  // 2 marks right of the pivot
  s.frames(20);
  Json lowest;
  for (auto& b : s.bodies(kWeight))
    if (!lowest.is_object() || b["x"].get<double>() > lowest["x"].get<double>()) lowest = b;
  s.doubleTap(at(lowest));
  s.frames(20);
  const Json hundred = s.textNode("100g");
  ASSERT_TRUE(hundred.is_object()) << "the weight's popup offers 100 g";
  s.tap(centreOf(hundred));
  s.tap({300, 1300});  // the popup closes
  s.frames(400);
  s.foldToolbox();
  s.shot("lever");
  const double degrees = tilt(s) * 180 / M_PI;
  std::printf("50 g × 4 marks against 100 g × 2 marks: tilt %.2f°\n", degrees);
  EXPECT_LT(std::abs(degrees), 0.5) << "level again";
  EXPECT_EQ(s.stop(), 0);
}
