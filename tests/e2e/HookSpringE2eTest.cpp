// The hook spring as a user takes it, in both languages: from the toolbox
// onto the bench, carried up by its upper block until its top hook takes
// the ceiling mount's hook; a 50 g hooked weight carried up onto its bottom
// hook stretches it by m·g/k; the spring's popup, opened by a double tap on
// the coil, switches the level line on; the saved file opens with the
// weight hanging, the same stretch and the line still shown.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Carrying.h"
#include "support/LabbenchProcess.h"
#include "support/Languages.h"
#include "support/SceneQueries.h"

using labbench::e2e::addApparatus;
using labbench::e2e::bodyOf;
using labbench::e2e::carryUpOnto;
using labbench::e2e::nearest;
using labbench::e2e::LabbenchProcess;
using labbench::e2e::nodesWhere;
using Json = nlohmann::json;

namespace {

constexpr const char* kMount = "cn.com.mirelo.mech.view::Furredceiling2";
constexpr const char* kMountHook = "cn.com.mirelo.mech.view.hockcode::HockGouBottom";
constexpr const char* kLower = "cn.com.mirelo.mech.view::GouSpringBottom";
constexpr const char* kUpper = "cn.com.mirelo.mech.view.gouSpring::GouSpringTop";
constexpr const char* kTopHook = "cn.com.mirelo.mech.view.gouSpring::GouSTop";
constexpr const char* kBottomHook = "cn.com.mirelo.mech.view.gouSpring::GouSBottom";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";
// The world's stiffness of the hook spring (g/s²) whose popup shows
// 100 N/m: a load of m g stretches it m·9.8/1000/100 m on the rulers, at
// 3000 px a metre; and the world's gravity (px/s²).
constexpr double kStiffness = 100 * 1000 * (2000 / 9.8) / 3000, kGravity = 2000;

void frames(LabbenchProcess& lab, int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
void tap(LabbenchProcess& lab, double x, double y) { lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}}); }
void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LB_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}
// The distance between the two blocks' centres (px), averaged over a
// second so that what is left of a swing cancels.
double gap(LabbenchProcess& lab) {
  double sum = 0;
  for (int i = 0; i < 30; ++i) {
    frames(lab, 2);
    sum += labbench::e2e::distance(bodyOf(lab, kLower), bodyOf(lab, kUpper));
  }
  return sum / 30;
}
// The level line: the dashed Canvas of the bottom hook.
Json levelLine(LabbenchProcess& lab) {
  auto hooks = nodesWhere(lab, [](const Json& n) { return n.value("class", std::string()) == "GouSBottom"; });
  if (hooks.size() != 1) return Json();
  for (auto& c : hooks[0]["children"])
    if (c.value("class", std::string()) == "Canvas") return c;
  return Json();
}

}  // namespace

class HookSpringE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(HookSpringE2eTest, HungFromAMountItStretchesByMgOverKShowsItsLineAndTheFileKeepsBoth) {
  const char* lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang}, &error)) << error;
  frames(lab, 30);
  ASSERT_TRUE(addApparatus(lab, kMount, 1024, 250)["ok"].get<bool>());
  ASSERT_TRUE(addApparatus(lab, kLower, 1030, 1000)["ok"].get<bool>());
  frames(lab, 60);
  const Json mount = bodyOf(lab, kMount);
  ASSERT_TRUE(mount.is_object());
  const Json mountHook = nearest(lab, kMountHook, mount);
  const Json upper = bodyOf(lab, kUpper);
  ASSERT_TRUE(upper.is_object() && mountHook.is_object());

  carryUpOnto(lab, upper, nearest(lab, kTopHook, upper), kMountHook);
  frames(lab, 400);
  EXPECT_NEAR(bodyOf(lab, kUpper)["x"].get<double>(), mountHook["x"].get<double>(), 10) << "hung from the mount";
  const double unloaded = gap(lab);

  ASSERT_TRUE(addApparatus(lab, kWeight, 1030, 1200)["ok"].get<bool>());
  frames(lab, 30);
  const Json w = bodyOf(lab, kWeight);
  ASSERT_TRUE(w.is_object());
  carryUpOnto(lab, w, nearest(lab, kWeightHook, w), kBottomHook);
  frames(lab, 500);
  const double loaded = gap(lab);
  const double expected = 50 * kGravity / kStiffness;  // 14.7 px, 4.9 mm on the rulers
  EXPECT_NEAR(loaded - unloaded, expected, 0.01 * expected) << "Hooke's law: x = m·g/k";
  EXPECT_NEAR(bodyOf(lab, kWeight)["x"].get<double>(), bodyOf(lab, kLower)["x"].get<double>(), 10)
      << "the weight hangs under the spring";

  // A double tap on the coil opens the spring's popup; its switch shows the line.
  const Json lo = bodyOf(lab, kLower), up = bodyOf(lab, kUpper);
  const double cx = (lo["x"].get<double>() + up["x"].get<double>()) / 2;
  const double cy = (lo["y"].get<double>() + up["y"].get<double>()) / 2;
  ASSERT_FALSE(levelLine(lab).value("visible", true));
  for (int i = 0; i < 2; ++i) {
    tap(lab, cx, cy);
    frames(lab, 2);
  }
  frames(lab, 20);
  auto toggles = nodesWhere(lab, [](const Json& n) {
    return n.value("class", std::string()) == "QxMechToggleSwitch" && n.value("visible", false);
  });
  ASSERT_EQ(toggles.size(), 1u) << "the spring's popup shows its line switch";
  const auto& b = toggles[0]["bounds"];
  tap(lab, b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2);
  frames(lab, 5);
  shot(lab, std::string("hookspring_popup_") + lang);
  tap(lab, 300, 1200);  // the popup closes
  frames(lab, 30);
  Json line = levelLine(lab);
  ASSERT_TRUE(line.is_object());
  EXPECT_TRUE(line.value("visible", false));
  EXPECT_NEAR(line["bounds"][2].get<double>(), 600, 10) << "the 600 px dashed level line";
  shot(lab, std::string("hookspring_") + lang);

  const auto copy = lab.saveExperimentCopy("hookspring");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  const double weightY = bodyOf(lab, kWeight)["y"];
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string(), "--set", std::string("lang=") + lang}, &error)) << error;
  frames(again, 200);
  EXPECT_NEAR(bodyOf(again, kWeight)["y"].get<double>(), weightY, 3) << "the weight hangs again";
  EXPECT_NEAR(gap(again) - unloaded, expected, 0.01 * expected) << "with the same stretch";
  line = levelLine(again);
  ASSERT_TRUE(line.is_object());
  EXPECT_TRUE(line.value("visible", false)) << "the line switch is kept";
  shot(again, std::string("hookspring_reopened_") + lang);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
LB_IN_EACH_LANGUAGE(HookSpringE2eTest);
