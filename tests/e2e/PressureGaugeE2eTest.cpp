// The liquid-pressure gauge and the stopwatch as a user takes them: onto the
// bench, the gauge's rod dragged down 200 units, the stopwatch started and
// run; its reading stands still while the simulation is paused, and the
// saved experiment opens with the probe at the same depth.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kGauge = "cn.com.mirelo.mech.view.pascal::PascalToolNew";
constexpr const char* kStopwatch = "cn.com.mirelo.mech.view::Com_TimerNew";

void find(const Json& node, const std::string& cls, Json& found) {
  if (node.is_object()) {
    if (node.value("classType", std::string()) == cls) found = node;
    for (auto& [k, v] : node.items()) find(v, cls, found);
  } else if (node.is_array()) {
    for (auto& v : node) find(v, cls, found);
  }
}
Json record(LabbenchProcess& lab, const std::string& cls) {
  Json found;
  find(lab.command({{"cmd", "scene"}})["scene"], cls, found);
  return found;
}
// The stopwatch's reading: the one text ending in the seconds unit.
std::string reading(LabbenchProcess& lab) {
  std::vector<std::string> all;
  labbench::e2e::texts(lab.command({{"cmd", "tree"}})["tree"], all);
  for (const auto& t : all)
    if (t.size() > 4 && t.find('.') != std::string::npos && t.rfind("秒") == t.size() - 3) return t;
  return {};
}

}  // namespace

TEST(PressureGaugeE2eTest, TheProbeGoesDownTheStopwatchRunsOnTheClockAndTheFileKeepsTheDepth) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kGauge, 500, 800)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 5}});
  // The rod's top, above the base picture (the gauge's centre at (500, 800)).
  const double x = 500 - 280 + 418, y = 800 - 370 + 20;
  Json pts = Json::array();
  for (int i = 0; i <= 25; ++i) pts.push_back({x, y + 8 * i});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  Json gauge = record(lab, kGauge);
  ASSERT_TRUE(gauge.is_object());
  EXPECT_NEAR(gauge["depth"].get<double>(), 200, 1e-6);
  EXPECT_EQ(gauge["fluidDensity"].get<double>(), 1);

  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kStopwatch, 1024, H / 2)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_EQ(reading(lab), "");
  lab.command({{"cmd", "tap"}, {"x", 1024 + 19}, {"y", H / 2 - 126}});
  lab.command({{"cmd", "frames"}, {"n", 50}});
  const std::string run = reading(lab);
  ASSERT_FALSE(run.empty());
  EXPECT_GE(std::stod(run), 1.0);
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", false}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const std::string paused = reading(lab);
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_EQ(reading(lab), paused) << "the simulation paused, the stopwatch stands";

  const auto copy = lab.saveExperimentCopy("gauge");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);
  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  Json back = record(again, kGauge);
  ASSERT_TRUE(back.is_object());
  EXPECT_NEAR(back["depth"].get<double>(), 200, 1e-6);
  EXPECT_TRUE(record(again, kStopwatch).is_object());
}
