// A bearing's popup and the world settings as a user works them: draw a
// box, pin it with a bearing, double-tap the bearing, switch its motor on
// and let the world run: the box turns at the motor's 15 rev/min. Then the
// header's settings button opens the world switches, and the gravity
// slider's end sets 20 m/s².

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";

// Every node of a tree answer, depth first.
void walk(const Json& node, std::vector<Json>& out) {
  if (!node.is_object()) return;
  out.push_back(node);
  if (node.contains("children"))
    for (const auto& c : node["children"]) walk(c, out);
}
std::vector<Json> nodesOf(LabbenchProcess& lab, const std::string& root, const std::string& cls) {
  std::vector<Json> all, out;
  walk(lab.command({{"cmd", "tree"}, {"root", root}})["tree"], all);
  for (auto& n : all)
    if (n.value("class", "") == cls) out.push_back(n);
  return out;
}
void tapCentreOf(LabbenchProcess& lab, const Json& node, double along = 0.5) {
  const auto& b = node["bounds"];
  lab.command({{"cmd", "tap"},
               {"x", b[0].get<double>() + b[2].get<double>() * along},
               {"y", b[1].get<double>() + b[3].get<double>() / 2}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
}

}  // namespace

TEST(JointPopupsE2eTest, ABearingsMotorSwitchedOnInItsPopupTurnsTheBoxAtTheSetSpeed) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  auto frames = [&](int n) { lab.command({{"cmd", "frames"}, {"n", n}}); };
  auto tool = [&](const char* name) {
    lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", name}});
    frames(2);
  };
  frames(60);
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", false}});
  frames(2);
  tool("rect");
  lab.command({{"cmd", "drag"}, {"points", {{1300, 500}, {1400, 560}, {1500, 620}}}});
  frames(5);
  tool("bearing");
  lab.command({{"cmd", "tap"}, {"x", 1400}, {"y", 560}});
  frames(5);
  tool("drag");
  frames(5);

  for (int i = 0; i < 2; ++i) {
    lab.command({{"cmd", "tap"}, {"x", 1400}, {"y", 560}});
    lab.command({{"cmd", "frames"}, {"n", 2}});
  }
  lab.command({{"cmd", "frames"}, {"n", 5}});
  auto switches = nodesOf(lab, "bearingMechanicPopup", "QxMechToggleSwitch");
  ASSERT_EQ(switches.size(), 1u) << "the motor switch alone while the motor is off";
  tapCentreOf(lab, switches[0]);
  EXPECT_EQ(nodesOf(lab, "bearingMechanicPopup", "ItemSlider").size(), 2u) << "speed and torque";
  lab.command({{"cmd", "tap"}, {"x", 600}, {"y", 300}});  // the popup closes

  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", true}});
  lab.command({{"cmd", "frames"}, {"n", 240}});
  std::vector<Json> boxes;
  const Json bodies = lab.command({{"cmd", "bodies"}});
  for (auto& b : bodies["bodies"])
    if (b.value("class", "") == kBox) boxes.push_back(b);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["w"].get<double>(), 15.0 / 60 * 2 * std::numbers::pi, 1e-3) << "15 rev/min";
  EXPECT_NEAR(boxes[0]["x"].get<double>(), 1400, 1) << "it turns on its bearing";

  // The settings button at the header's right end opens the world switches.
  lab.command({{"cmd", "tap"}, {"x", 1882}, {"y", 54}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  auto sliders = nodesOf(lab, "MechanicsSetView", "QxSlider");
  ASSERT_EQ(sliders.size(), 1u);
  EXPECT_EQ(nodesOf(lab, "MechanicsSetView", "QxMechToggleSwitch").size(), 4u);
  tapCentreOf(lab, sliders[0], 0.995);
  lab.command({{"cmd", "notify"}, {"name", "saveSpaceData"}});
  bool found = false;
  const Json scene = lab.command({{"cmd", "scene"}});
  for (auto& r : scene["scene"])
    if (r.value("classType", "") == "cn.com.mirelo.mech.model::MechWorldObj") {
      found = true;
      EXPECT_NEAR(r["gravity"]["y"].get<double>(), 20, 1e-9);
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(lab.stop(), 0);
}
