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

// The gauge's density chosen in its popup: a double tap on the gauge's
// U-tube opens it without changing anything, a tap on the slider's track
// writes 1.2 g/cm³ at once, an undo of a later step keeps the density, the
// undo of the change brings water back and its redo the density again; the
// saved file opens with the density chosen.
TEST(PressureGaugeE2eTest, TheDensityChosenInThePopupSurvivesUndoAndTheFile) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  auto frames = [&](int n) { lab.command({{"cmd", "frames"}, {"n", n}}); };
  auto density = [&] {
    Json g = record(lab, kGauge);
    return g.is_object() ? g["fluidDensity"].get<double>() : -1.0;
  };
  auto undos = [&] { return lab.command({{"cmd", "state"}})["undo"].get<int>(); };
  auto tapAt = [&](double x, double y) {
    lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}});
    frames(5);
  };
  auto tapNode = [&](const Json& node, double along) {
    const auto& b = node["bounds"];
    tapAt(b[0].get<double>() + b[2].get<double>() * along, b[1].get<double>() + b[3].get<double>() / 2);
  };
  auto popups = [&] { return lab.command({{"cmd", "state"}})["popups"]; };
  frames(30);
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kGauge, 500, 800)["ok"].get<bool>());
  frames(10);
  // On the U-tube, left of the rod (the gauge's centre at (500, 800)).
  for (int i = 0; i < 2; ++i) {
    lab.command({{"cmd", "tap"}, {"x", 500 - 280 + 108}, {"y", 800 - 370 + 400}});
    frames(2);
  }
  frames(10);
  ASSERT_EQ(popups(), Json::array({"PascalToolNewPopup"}));
  EXPECT_EQ(density(), 1) << "opening changes nothing";
  auto sliders = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("class", std::string()) == "QxSlider"; });
  ASSERT_EQ(sliders.size(), 1u);
  // The track runs 20 units in from the slider's left over 300 units: 0.8 to 1.4.
  const auto& sb = sliders[0]["bounds"];
  tapAt(sb[0].get<double>() + 20 + 300 * (1.2 - 0.8) / 0.6, sb[1].get<double>() + sb[3].get<double>() / 2);
  EXPECT_NEAR(density(), 1.2, 1e-9) << "written at once";
  tapAt(1300, 300);  // the popup closes
  EXPECT_EQ(popups(), Json::array());

  // A stopwatch added, then taken back by an undo: the density stays; one
  // undo more goes back before the change, to water.
  const int before = undos();
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kStopwatch, 1300, 500)["ok"].get<bool>());
  frames(5);
  ASSERT_EQ(undos(), before + 1);
  auto undo = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("name", std::string()) == "undo"; });
  ASSERT_EQ(undo.size(), 1u);
  tapNode(undo[0], 0.5);
  EXPECT_FALSE(record(lab, kStopwatch).is_object());
  EXPECT_NEAR(density(), 1.2, 1e-9) << "an undo of a later step keeps the density";
  tapNode(undo[0], 0.5);
  EXPECT_NEAR(density(), 1, 1e-9) << "the undo of the change itself";
  auto redo = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("name", std::string()) == "redo"; });
  ASSERT_EQ(redo.size(), 1u);
  tapNode(redo[0], 0.5);
  EXPECT_NEAR(density(), 1.2, 1e-9) << "and its redo";

  const auto copy = lab.saveExperimentCopy("gauge_density");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  Json back = record(again, kGauge);
  ASSERT_TRUE(back.is_object());
  EXPECT_NEAR(back["fluidDensity"].get<double>(), 1.2, 1e-9);
  EXPECT_EQ(again.stop(), 0);
}
