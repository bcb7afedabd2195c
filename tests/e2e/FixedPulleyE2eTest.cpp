// The fixed pulley as a user takes it, in both languages: onto the bench,
// a 50 g weight hung on each rope end, which balance; the popup opened
// by a double tap switches the rope-direction editing on, which lets both
// weights fall; the left handle dragged below the wheel and "完成" ("Done")
// tapped hang the left hook from the new tangent point; an undo brings the
// editing back with the dragged handle; the saved file opens with the rope
// direction kept.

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

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;
using labbench::e2e::addApparatus;
using labbench::e2e::bodiesOfClass;
using labbench::e2e::nodesWhere;

namespace {

constexpr const char* kPulley = "cn.com.mirelo.mech.view.pulleyComp::FixedPulleyComp";
constexpr const char* kHook = "cn.com.mirelo.mech.view.pulleyComp::PulleyGou";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

// The pulley's two hooks, left first.
std::vector<Json> hooks(LabbenchProcess& lab) {
  auto h = bodiesOfClass(lab, kHook);
  if (h.size() == 2 && h[0]["x"].get<double>() > h[1]["x"].get<double>()) std::swap(h[0], h[1]);
  return h;
}
void frames(LabbenchProcess& lab, int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
void tap(LabbenchProcess& lab, double x, double y) { lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}}); }
void tapCentreOf(LabbenchProcess& lab, const Json& node) {
  const auto& b = node["bounds"];
  tap(lab, b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2);
}
// Carries a new 50 g weight from the floor up onto a hook, its top hook
// over the hook's ring.
void hang(LabbenchProcess& lab, const Json& hook, double fromX) {
  labbench::e2e::hangNewWeight(lab, kWeight, kWeightHook, hook, fromX, 30);
}
void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LB_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}

}  // namespace

class FixedPulleyE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(FixedPulleyE2eTest, TwoEqualWeightsBalanceAndAnEditedRopeDirectionIsKeptByTheFile) {
  const char* lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang}, &error)) << error;
  frames(lab, 30);
  ASSERT_TRUE(addApparatus(lab, kPulley, 1024, 405)["ok"].get<bool>());
  frames(lab, 30);
  const Json pulley = labbench::e2e::bodyOf(lab, kPulley);
  ASSERT_TRUE(pulley.is_object());
  const double ox = pulley["x"], oy = pulley["y"];
  auto h = hooks(lab);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(h[0]["x"].get<double>() - ox, -79, 0.5);
  EXPECT_NEAR(h[0]["y"].get<double>() - oy, 327, 0.5);

  // A weight on the left end falls to the rope's end and stops there;
  // one on the right end then balances it: equal loads keep whatever
  // speed the hand gave them, without speeding up, one end rising as fast
  // as the other falls.
  hang(lab, h[0], 300);
  frames(lab, 240);
  hang(lab, hooks(lab)[1], 1300);
  frames(lab, 60);
  auto weights = bodiesOfClass(lab, kWeight);
  ASSERT_EQ(weights.size(), 2u);
  const double v0 = weights[0]["vy"], v1 = weights[1]["vy"];
  EXPECT_NEAR(v0, -v1, 1);
  frames(lab, 30);
  weights = bodiesOfClass(lab, kWeight);
  EXPECT_NEAR(weights[0]["vy"].get<double>(), v0, 2) << "no acceleration: equal tension at both ends";
  EXPECT_NEAR(weights[1]["vy"].get<double>(), v1, 2);
  EXPECT_LT(std::abs(weights[0]["y"].get<double>() - weights[1]["y"].get<double>()), 600) << "both hang on the rope";
  shot(lab, std::string("fixedpulley_balanced_") + lang);

  // The popup's toggle switches the editing on: both weights fall.
  for (int i = 0; i < 2; ++i) {
    tap(lab, ox + 26, oy + 42);
    frames(lab, 2);
  }
  frames(lab, 20);
  auto toggles = nodesWhere(lab, [](const Json& n) {
    return n.value("class", std::string()) == "QxMechToggleSwitch" && n.value("visible", false);
  });
  ASSERT_EQ(toggles.size(), 1u) << "the popup shows its toggle";
  EXPECT_TRUE(labbench::e2e::shows(lab, std::string(lang) == "zh_CN" ? "编辑绳子方向" : "Edit rope directions"));
  shot(lab, std::string("fixedpulley_popup_") + lang);
  tapCentreOf(lab, toggles[0]);
  frames(lab, 5);
  tap(lab, 300, 300);  // the popup closes
  frames(lab, 90);
  for (auto& w : bodiesOfClass(lab, kWeight)) EXPECT_GT(w["y"].get<double>(), 1300) << "fell to the floor";

  // The left handle dragged to straight below the wheel, then "完成".
  Json pts = Json::array();
  const double hx = ox - 79, hy = oy + 327 + 20;
  for (int i = 0; i <= 20; ++i) pts.push_back({hx + (ox - 2 - hx) * i / 20, hy + (oy + 700 - hy) * i / 20});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  frames(lab, 2);
  shot(lab, std::string("fixedpulley_editing_") + lang);
  auto done = nodesWhere(lab, [](const Json& n) { return n.value("name", std::string()) == "button_addBtn"; });
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].value("visible", false));
  EXPECT_TRUE(labbench::e2e::shows(lab, std::string(lang) == "zh_CN" ? "完成" : "Done"));
  tapCentreOf(lab, done[0]);
  frames(lab, 1);
  h = hooks(lab);
  EXPECT_NEAR(h[0]["x"].get<double>() - ox, -2, 3) << "the left hook at its handle";
  EXPECT_NEAR(h[0]["y"].get<double>() - oy, 336.7, 3);
  frames(lab, 30);
  shot(lab, std::string("fixedpulley_done_") + lang);

  // An undo of "完成" brings back the editing with the dragged handle.
  auto pulleyRecord = [&]() {
    const Json answer = lab.command({{"cmd", "scene"}});
    for (auto& r : answer["scene"])
      if (r.value("classType", std::string()) == kPulley) return r;
    return Json();
  };
  auto undo = nodesWhere(lab, [](const Json& n) { return n.value("name", std::string()) == "undo"; });
  ASSERT_EQ(undo.size(), 1u);
  tapCentreOf(lab, undo[0]);
  frames(lab, 5);
  Json r = pulleyRecord();
  ASSERT_TRUE(r.is_object());
  EXPECT_TRUE(r.value("toEdge", false));
  EXPECT_NEAR(r["gouCon1"]["x"].get<double>(), -2, 1e-6);
  EXPECT_NEAR(r["gouCon1"]["qieY"].get<double>(), 46.14, 0.01);
  done = nodesWhere(lab, [](const Json& n) { return n.value("name", std::string()) == "button_addBtn"; });
  ASSERT_EQ(done.size(), 1u);
  tapCentreOf(lab, done[0]);
  frames(lab, 5);
  EXPECT_FALSE(pulleyRecord().value("toEdge", true));

  const auto copy = lab.saveExperimentCopy(std::string("fixedpulley_") + lang);
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string(), "--set", std::string("lang=") + lang}, &error)) << error;
  frames(again, 1);
  const Json back = labbench::e2e::bodyOf(again, kPulley);
  ASSERT_TRUE(back.is_object());
  h = hooks(again);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(h[0]["x"].get<double>() - back["x"].get<double>(), -2, 3) << "the left hook where it hung";
  Json kept;
  const Json scene = again.command({{"cmd", "scene"}});
  for (auto& rec : scene["scene"])
    if (rec.value("classType", std::string()) == kPulley) kept = rec;
  ASSERT_TRUE(kept.is_object());
  EXPECT_NEAR(kept["gouCon1"]["qieX"].get<double>(), -76.58, 0.01) << "the rope direction is kept";
  EXPECT_NEAR(kept["gouCon1"]["qieY"].get<double>(), 46.14, 0.01);
  EXPECT_FALSE(kept.value("toEdge", true));
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
LB_IN_EACH_LANGUAGE(FixedPulleyE2eTest);
