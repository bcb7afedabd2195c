// A spring scale and a hooked weight as a user takes them: both from the
// toolbox onto the bench, the scale's knob moved once to clear its zero
// error, the weight dragged up under the scale's hook until the two hooks
// join; the shown reading is m·g, and the saved experiment opens with the
// weight hanging again and the same reading; carried by its housing, the
// scale goes with the finger.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::texts;

namespace {
constexpr const char* kScale = "cn.com.mirelo.mech.view.sprintTool::SpringTension";
constexpr const char* kScaleHook = "cn.com.mirelo.mech.view.sprintTool::SpringHook";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

// The texts on the stage ending in "N": the scale's reading.
std::vector<std::string> readings(LabbenchProcess& lab) {
  std::vector<std::string> all, out;
  texts(lab.command({{"cmd", "tree"}})["tree"], all);
  for (auto& t : all)
    if (t.size() > 1 && t.back() == 'N' && (std::isdigit(t[0]) || t[0] == '-')) out.push_back(t);
  return out;
}
Json body(LabbenchProcess& lab, const char* cls) {
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", std::string()) == cls) return b;
  return Json();
}
Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}
}  // namespace

TEST(HangingE2eTest, AHookedWeightDraggedOntoTheScaleReadsItsWeightAndTheFileKeepsIt) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kScale, 600, 400)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kWeight, 1000, 900)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 60}});

  // The knob above the housing: a short drag on it zeroes the scale.
  lab.command({{"cmd", "drag"}, {"points", {{600, 249}, {600, 252}, {600, 254}}}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  ASSERT_EQ(readings(lab), std::vector<std::string>{"0.00N"});

  // The weight carried below the scale's hook, then straight up onto it.
  const Json hook = body(lab, kScaleHook), w = body(lab, kWeight), top = body(lab, kWeightHook);
  ASSERT_TRUE(hook.is_object() && w.is_object() && top.is_object());
  const double wx = w["x"], wy = w["y"];
  const double tx = hook["x"].get<double>() - (top["x"].get<double>() - wx);
  const double ty = hook["y"].get<double>() + 15 - (top["y"].get<double>() - wy);
  Json pts = Json::array();
  for (int i = 0; i <= 30; ++i) pts.push_back({wx + (tx - wx) * i / 30, wy + (ty + 150 - wy) * i / 30});
  for (int i = 1; i <= 20; ++i) pts.push_back({tx, ty + 150 - 150.0 * i / 20});
  for (int i = 0; i < 20; ++i) pts.push_back({tx, ty});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 400}});
  // 50 g × 9.8 m/s² = 0.49 N.
  EXPECT_EQ(readings(lab), std::vector<std::string>{"0.49N"});
  EXPECT_NEAR(body(lab, kWeight)["x"].get<double>(), 600, 10) << "hanging under the scale";

  const auto copy = lab.saveExperimentCopy("hanging");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 200}});
  EXPECT_EQ(readings(again), std::vector<std::string>{"0.49N"}) << "the weight hooked on again";
  EXPECT_NEAR(body(again, kWeight)["x"].get<double>(), 600, 10);
  // Carried by the middle of its housing, where the printed figures lie over it.
  Json carry = Json::array();
  for (int i = 0; i <= 20; ++i) carry.push_back({600 + 5 * i, 400});
  again.command({{"cmd", "drag"}, {"points", carry}});
  again.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_GT(body(again, kScale)["x"].get<double>(), 680) << "the scale went with the finger";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
