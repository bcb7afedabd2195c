// The demonstrations that move by their own formulas, as a user takes them:
// the conical pendulum pulled out and released reads its cone and runs on
// the experiment clock; the resonance apparatus switched on with its knob
// turned shows its speed; the tracer's string cut and its strip started;
// the experiment saved keeps the settings and opens with them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

void collect(const Json& node, const std::string& key, const std::string& value, std::vector<Json>& out) {
  if (node.value(key, std::string()) == value) out.push_back(node);
  if (node.contains("children"))
    for (auto& c : node["children"]) collect(c, key, value, out);
}
std::vector<Json> nodes(LabbenchProcess& lab, const std::string& key, const std::string& value) {
  std::vector<Json> out;
  collect(lab.command({{"cmd", "tree"}})["tree"], key, value, out);
  return out;
}
std::pair<double, double> centre(const Json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}
Json add(LabbenchProcess& lab, const std::string& cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}
Json line(double x, double y, double dx, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i) pts.push_back({x + dx * i / steps, y});
  return pts;
}
const Json* record(const Json& scene, const std::string& cls) {
  for (auto& r : scene)
    if (r.value("classType", std::string()) == cls) return &r;
  return nullptr;
}

constexpr const char* kConical = "cn.com.mirelo.mech.view::ConicalPendulum";
constexpr const char* kResonance = "cn.com.mirelo.mech.view::SpringSystem";
constexpr const char* kTracer = "cn.com.mirelo.mech.view::JianXieYDY";

}  // namespace

TEST(DemonstrationsE2eTest, PulledReleasedSwitchedAndCutTheyRunAndTheFileKeepsTheirSettings) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});

  // The conical pendulum stands where its tile puts it; pulled 100 to the right.
  ASSERT_TRUE(add(lab, kConical, 0, 0)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 5}});
  auto balls = nodes(lab, "class", "ConicalBall");
  ASSERT_EQ(balls.size(), 1u);
  auto [bx, by] = centre(balls[0]);
  lab.command({{"cmd", "drag"}, {"points", line(bx, by, 100, 20)}});
  EXPECT_TRUE(shows(lab, "25.03°  tanθ=0.47"));
  EXPECT_TRUE(shows(lab, "R=93"));
  lab.command({{"cmd", "frames"}, {"n", 150}});  // 3 s of the experiment clock
  // Released a frame or two before: three seconds and a step or two.
  EXPECT_TRUE(shows(lab, "03:02") || shows(lab, "03:00") || shows(lab, "03:04"))
      << "the time runs on the experiment clock";
  EXPECT_TRUE(shows(lab, "全振动次数n=1次"));

  // The resonance apparatus: switched on, the knob turned to speed 10.
  ASSERT_TRUE(add(lab, kResonance, 700, 700)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 3}});
  auto sw = nodes(lab, "name", "button_openBtnBack");
  auto knob = nodes(lab, "name", "button_springSyBtn");
  ASSERT_EQ(sw.size(), 1u);
  ASSERT_EQ(knob.size(), 1u);
  auto [sx, sy] = centre(sw[0]);
  lab.command({{"cmd", "tap"}, {"x", sx}, {"y", sy}});
  // The knob's finger area lies 25 units inside its lower left, below its dial.
  const auto& kb = knob[0]["bounds"];
  const double kx = kb[0].get<double>() + 131 - 30 + 25, ky = kb[1].get<double>() + 157 + 25;
  lab.command({{"cmd", "drag"}, {"points", line(kx, ky, 63, 63)}});
  EXPECT_TRUE(shows(lab, "速度：10"));

  // The tracer: the scissors cut the string, single speed starts the strip.
  ASSERT_TRUE(add(lab, kTracer, 1200, 500)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 3}});
  auto scissors = nodes(lab, "name", "lineBtn");
  ASSERT_EQ(scissors.size(), 1u);
  auto [cx, cy] = centre(scissors[0]);
  lab.command({{"cmd", "tap"}, {"x", cx}, {"y", cy}});
  lab.command({{"cmd", "frames"}, {"n", 1}});
  EXPECT_TRUE(nodes(lab, "name", "lineBtn").empty()) << "the scissors are gone with the string";
  auto single = nodes(lab, "text", "一倍速度");
  ASSERT_FALSE(single.empty());
  auto [tx, ty] = centre(single.front());
  lab.command({{"cmd", "tap"}, {"x", tx}, {"y", ty}});
  lab.command({{"cmd", "frames"}, {"n", 20}});

  const Json scene = lab.command({{"cmd", "scene"}})["scene"];
  const Json* res = record(scene, kResonance);
  ASSERT_TRUE(res);
  EXPECT_EQ((*res)["isOpen"], true);
  EXPECT_NEAR((*res)["knob"].get<double>(), 25.2, 1e-9);
  const Json* tracer = record(scene, kTracer);
  ASSERT_TRUE(tracer);
  EXPECT_EQ((*tracer)["isMove"], true);
  EXPECT_EQ((*tracer)["ballIsMove"], true);
  const Json* conical = record(scene, kConical);
  ASSERT_TRUE(conical);

  // An undo of the strip's start rebuilds the bench from its records as it
  // stood before that touch: the string stays cut, the knob turned; a redo
  // starts the strip again.
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "UNDO"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_TRUE(shows(lab, "速度：10")) << "the knob survives an undo";
  const Json undoneScene = lab.command({{"cmd", "scene"}})["scene"];
  const Json* undone = record(undoneScene, kTracer);
  ASSERT_TRUE(undone);
  EXPECT_EQ((*undone)["ballIsMove"], true);
  EXPECT_EQ((*undone)["isMove"], false);
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "RESTORE"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Json redoneScene = lab.command({{"cmd", "scene"}})["scene"];
  const Json* redone = record(redoneScene, kTracer);
  ASSERT_TRUE(redone);
  EXPECT_EQ((*redone)["isMove"], true);

  const auto copy = lab.saveExperimentCopy("demonstrations");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_TRUE(shows(again, "速度：10")) << "the knob came back";
  const Json reopened = again.command({{"cmd", "scene"}})["scene"];
  for (auto* cls : {kConical, kResonance, kTracer}) {
    SCOPED_TRACE(cls);
    const Json* before = record(scene, cls);
    const Json* after = record(reopened, cls);
    ASSERT_TRUE(after);
    for (auto& [key, value] : before->items())
      if (key != "x" && key != "y") EXPECT_EQ((*after)[key], value) << key;
  }
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
