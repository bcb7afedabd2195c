// The spring vibrator and the coupled pendulums as a user takes them: from
// the toolbox onto the bench, a ball pulled and let go, the motion read off
// the running program (the vibrator's period against 2π√(m/k), a driven
// pendulum set swinging), saved and opened again.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
constexpr const char* kVibrator = "cn.com.mirelo.mech.view::SpringVibrator";
constexpr const char* kForced = "cn.com.mirelo.mech.view::ForcedVibration";
constexpr const char* kBall = "cn.com.mirelo.mech.view::PhaseBall";

Json add(LabbenchProcess& lab, const char* cls, std::optional<std::pair<double, double>> at = {}) {
  Json body = {{"definitionName", cls}, {"dragDistance", -1}, {"isCreateNew", true}};
  if (at) body["footholdGlobalPoint"] = {{"x", at->first}, {"y", at->second}};
  return lab.command({{"cmd", "notify"}, {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"}, {"body", body}});
}
Json bodyOf(LabbenchProcess& lab, const char* cls) {
  const Json reply = lab.command({{"cmd", "bodies"}});
  for (auto& b : reply["bodies"])
    if (b.value("class", std::string()) == cls) return b;
  return nullptr;
}
Json recordOf(LabbenchProcess& lab, const char* cls) {
  const Json reply = lab.command({{"cmd", "scene"}});
  for (auto& r : reply["scene"])
    if (r.value("classType", std::string()) == cls) return r;
  return nullptr;
}
// The bounds [x, y, w, h] of every node of a class, in tree order, and every shown text.
void walk(const Json& node, const std::string& cls, std::vector<Json>& bounds, std::vector<std::string>& texts) {
  if (node.value("class", std::string()) == cls) bounds.push_back(node["bounds"]);
  if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
    texts.push_back(node["text"]);
  if (node.contains("children"))
    for (auto& c : node["children"]) walk(c, cls, bounds, texts);
}
std::vector<Json> balls(LabbenchProcess& lab, std::vector<std::string>* texts = nullptr) {
  std::vector<Json> out;
  std::vector<std::string> shown;
  const Json reply = lab.command({{"cmd", "tree"}});
  walk(reply["tree"], "VibrationBall", out, shown);
  if (texts) *texts = shown;
  return out;
}
}  // namespace

TEST(VibratorsE2eTest, ThePulledVibratorSwingsWithItsClosedFormPeriodAndReopensAtRest) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Json added = add(lab, kVibrator, std::pair{400.0, 300.0});
  ASSERT_TRUE(added["ok"].get<bool>()) << added.dump();
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Json mount = bodyOf(lab, kVibrator);
  Json ball = bodyOf(lab, kBall);
  ASSERT_FALSE(mount.is_null() || ball.is_null());
  // The popup's 100 N/m and the ball's mass give the period 2π√(m/k) on
  // the experiment clock (1.2 × world time); the world's stiffness K gives
  // that in steps of 1/60 s: sin(ω'h/2) = (h/2)·√(K/m).
  const double m = ball["mass"].get<double>(), k = 100;
  EXPECT_EQ(m, 500);
  const double T = 2 * std::numbers::pi * std::sqrt(m / 1000 / k), h = 1.0 / 60;
  const double s = std::sin(2 * std::numbers::pi / (T / 1.2) * h / 2) * 2 / h, K = m * s * s;
  const double rest = ball["y"].get<double>() - mount["y"].get<double>();
  EXPECT_NEAR(rest - 200, m * 2000 / K, 0.05) << "it hangs still at m·g/K";

  Json pts = Json::array();
  for (int i = 0; i <= 10; ++i) pts.push_back({ball["x"].get<double>(), ball["y"].get<double>() + 6.0 * i});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  std::vector<double> crossings;
  double prev = 0;
  for (int step = 0; step < 600 && crossings.size() < 7; ++step) {
    lab.command({{"cmd", "frames"}, {"n", 1}});
    const double d = bodyOf(lab, kBall)["y"].get<double>() - mount["y"].get<double>() - rest;
    if (step > 0 && prev < 0 && d >= 0) crossings.push_back(step - 1 + -prev / (d - prev));
    prev = d;
  }
  ASSERT_EQ(crossings.size(), 7u);
  const double period = (crossings.back() - crossings.front()) / 6 / 60 * 1.2;  // on the clock
  EXPECT_NEAR(period / T, 1, 0.01);

  // Moved by its mount, then the move undone with the tool bar's undo button.
  const double mx = mount["x"].get<double>(), my = mount["y"].get<double>();
  Json move = Json::array();
  for (int i = 0; i <= 10; ++i) move.push_back({mx + 20.0 * i, my});
  lab.command({{"cmd", "drag"}, {"points", move}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
  ASSERT_GT(bodyOf(lab, kVibrator)["x"].get<double>(), mx + 100);
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  const double barLeft = (2048 - (9 * 84 + 8 * 10.5)) / 2;
  lab.command({{"cmd", "tap"}, {"x", barLeft + 3 * 94.5 + 42}, {"y", H - 50}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
  EXPECT_NEAR(bodyOf(lab, kVibrator)["x"].get<double>(), mx, 1e-6) << "the undo put it back";
  EXPECT_NEAR(bodyOf(lab, kBall)["y"].get<double>() - my, rest, 0.05) << "at rest again";

  const Json saved = recordOf(lab, kVibrator);
  EXPECT_EQ(saved["fre"], 1);
  EXPECT_EQ(saved["dam"], 0);
  const auto copy = lab.saveExperimentCopy("vibrator");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 30}});
  const Json back = bodyOf(again, kBall), backMount = bodyOf(again, kVibrator);
  ASSERT_FALSE(back.is_null() || backMount.is_null());
  EXPECT_NEAR(back["y"].get<double>() - backMount["y"].get<double>(), rest, 0.05) << "reopened at rest";
  EXPECT_NEAR(backMount["x"].get<double>(), mount["x"].get<double>(), 1e-6);
  const Json reopened = recordOf(again, kVibrator);
  EXPECT_EQ(reopened["fre"], saved["fre"]);
  EXPECT_EQ(reopened["dam"], saved["dam"]);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

TEST(VibratorsE2eTest, PullingOnePendulumSetsItsEqualTwinSwingingAndTheStandReopens) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kForced)["ok"].get<bool>());  // a tap: its own place mid-bench
  lab.command({{"cmd", "frames"}, {"n", 5}});
  const Json record = recordOf(lab, kForced);
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  EXPECT_EQ(record["x"], 1024 - 519);
  EXPECT_NEAR(record["y"].get<double>(), H / 2 - 462, 1e-9);

  auto before = balls(lab);
  ASSERT_EQ(before.size(), 5u);
  const double bx = before[1][0].get<double>() + before[1][2].get<double>() / 2;
  const double by = before[1][1].get<double>() + before[1][3].get<double>() / 2;
  Json pts = Json::array();
  for (int i = 0; i <= 20; ++i) pts.push_back({bx + 15.0 * i, by});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  double widestD = 0, widestA = 0;
  for (int i = 0; i < 20; ++i) {  // A, 187 units shorter, waits 960 frames
    lab.command({{"cmd", "frames"}, {"n", 25}});
    auto now = balls(lab);
    widestD = std::max(widestD, std::abs(now[3][0].get<double>() - before[3][0].get<double>()));
    widestA = std::max(widestA, std::abs(now[0][0].get<double>() - before[0][0].get<double>()));
  }
  // D, as long as B, starts after 25 frames and grows 0.14 a frame towards
  // half of B's 300-unit pull (shown 0.078 to the side); A, much shorter,
  // has not started yet.
  EXPECT_GT(widestD, 2.5);
  EXPECT_LT(widestA, 0.5);

  std::vector<std::string> texts;
  balls(lab, &texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "小球D(50cm/90g)"), texts.end());
  const auto copy = lab.saveExperimentCopy("forced");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  const Json back = recordOf(again, kForced);
  EXPECT_EQ(back["x"], record["x"]);
  EXPECT_EQ(back["y"], record["y"]);
  auto rest = balls(again);
  ASSERT_EQ(rest.size(), 5u);
  EXPECT_EQ(rest[3], before[3]) << "a reopened stand is at rest";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
