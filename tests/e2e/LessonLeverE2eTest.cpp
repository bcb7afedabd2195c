// The lever lesson (docs/lessons.md) as a student does it: the lever
// dragged off the toolbox, a 50 g hooked weight hung on the fourth hook
// left of the pivot (an arm of 4 marks): the beam turns to its limit on
// that side; a second weight, made 100 g in its popup, hung on the second
// hook right of the pivot: 50 g × 4 = 100 g × 2, and the beam comes back
// level. Then the beam balance: its beam levelled by sliding its nuts, the
// 50 g aluminium block put in its left pan and a 50 g weight in its right
// pan: the pointer swings evenly about the middle.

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
constexpr const char* kBalance = "cn.com.mirelo.mech.view::Balance";
constexpr const char* kBlock = "cn.com.mirelo.mech.view.aluminum::FiftyLvblock";
constexpr const char* kFifty = "cn.com.mirelo.mech.view.weight::FiftyWeight";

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
  for (int i = 1; i <= 30; ++i)
    s.touch("moved", {from.x + (to.x - from.x) * i / 30, from.y + (to.y + 100 - from.y) * i / 30});
  for (int i = 1; i <= 20; ++i) s.touch("moved", {to.x, to.y + 100 - 5.0 * i});
  s.frames(10);
  s.touch("ended", to);
}

// The balance's beam (a body without a view of its own, at the stand's x).
Json balanceBeam(Lesson& s, double x) {
  for (auto& b : s.command({{"cmd", "bodies"}}).value("bodies", Json::array()))
    if (b["class"].is_null() && b["type"] == "dynamic" && std::abs(b["x"].get<double>() - x) < 5) return b;
  return Json();
}
// The balance's saved record: its nuts' places along the beam.
Json balanceRecord(Lesson& s) {
  const Json scene = s.command({{"cmd", "scene"}});
  for (auto& r : scene["scene"])
    if (r.value("classType", std::string()) == kBalance) return r;
  return Json();
}

}  // namespace

TEST(LessonLeverE2eTest, EqualMomentsBringTheBeamBackLevel) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kLever, {800, 900}));
  s.frames(60);

  hangOn(s, 1, 600);  // 4 marks left of the pivot
  s.frames(60);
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
  s.frames(240);
  s.foldToolbox();
  s.shot("lever");
  const double degrees = tilt(s) * 180 / M_PI;
  std::printf("50 g × 4 marks against 100 g × 2 marks: tilt %.2f°\n", degrees);
  EXPECT_LT(std::abs(degrees), 0.5) << "level again";
  EXPECT_EQ(s.stop(), 0);
}

TEST(LessonLeverE2eTest, TheBalanceWeighsTheBlockAgainstAFiftyGramWeight) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kBalance, {800, 1000}));
  s.frames(200);
  const double x = at(s.body(kBalance)).x;
  ASSERT_TRUE(balanceBeam(s, x).is_object());
  auto tilt = [&] { return balanceBeam(s, x)["rotation"].get<double>(); };
  std::printf("new balance: tilt %.4f rad\n", tilt());

  // Levelled as a student does: a nut slid towards the high side, the
  // pointer watched, again if need be. A nut moved by 1 px turns the beam
  // by about 0.00045 rad; the left nut slides from −360 to −300 px, the
  // right one from 300 to 360.
  for (int i = 0; i < 4 && std::abs(tilt()) > 0.002; ++i) {
    const Json r = balanceRecord(s);
    ASSERT_TRUE(r.is_object());
    const double shift = -tilt() / 0.00045, y = balanceBeam(s, x)["y"].get<double>() + 8;
    const double left = r["_luomu2x"], right = r["_luomu0x"];
    const double leftTo = std::clamp(left + shift, -360.0, -300.0), rest = shift - (leftTo - left);
    if (std::abs(leftTo - left) > 0.5) s.drag({x + left, y}, {x + leftTo, y}, 8);
    if (std::abs(rest) > 0.5) s.drag({x + right, y}, {x + std::clamp(right + rest, 300.0, 360.0), y}, 8);
    s.frames(240);
  }
  EXPECT_LT(std::abs(tilt()), 0.002) << "levelled by its nuts";

  // The block on the left pan, the weight on the right one (where on a
  // pan a load lies does not matter: the pans stand level on their posts).
  ASSERT_TRUE(s.fromToolbox(kBlock, {x - 212, 850}));
  s.frames(240);
  EXPECT_LT(tilt(), -0.05) << "the block takes the left pan down";
  ASSERT_TRUE(s.fromToolbox(kFifty, {x + 212, 850}));
  s.frames(300);
  // The beam swings slowly about level: the pointer's middle over 20 s.
  double sum = 0;
  for (int i = 0; i < 100; ++i) {
    s.frames(10);
    sum += tilt();
  }
  s.foldToolbox();
  s.shot("balance");
  const double mean = sum / 100;
  std::printf("50 g block against a 50 g weight: mean tilt %.2f°\n", mean * 180 / M_PI);
  // A gram's difference would stand 1° off level.
  EXPECT_LT(std::abs(mean * 180 / M_PI), 0.3) << "the block weighs 50 g";
  EXPECT_EQ(s.stop(), 0);
}
