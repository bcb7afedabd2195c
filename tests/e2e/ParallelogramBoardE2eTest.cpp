// The force-parallelogram board as a user meets it: taken from the toolbox,
// its ring hanging on the band under the nail, a spring scale hooked on the
// ring and pulled, the board's arrow label showing the reading, and the
// board back after a save and reopen.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/Languages.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view.parallelogram::ParallelogramRule";
constexpr const char* kRing = "cn.com.mirelo.mech.view::Ring";

void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_PARALLELOGRAM_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(ParallelogramBoardE2eTest, TheBoardHoldsItsRingAndComesBackAfterReopen) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  if (const char* lang = std::getenv("LABBENCH_PARALLELOGRAM_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});

  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBoard, 1024, 700)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 90}});
  const Json board = labbench::e2e::bodyOf(lab, kBoard), ring = labbench::e2e::bodyOf(lab, kRing);
  ASSERT_TRUE(board.is_object() && ring.is_object());
  // The ring hangs on the band, 20 to 50 px under the nail at the board's top.
  const double nailY = board["y"].get<double>() - 400;
  EXPECT_NEAR(ring["x"].get<double>(), board["x"].get<double>(), 2);
  EXPECT_GT(ring["y"].get<double>(), nailY + 15);
  EXPECT_LT(ring["y"].get<double>(), nailY + 55);
  shot(lab, "board.png");

  const auto copy = lab.saveExperimentCopy("parallelogram");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_TRUE(labbench::e2e::bodyOf(again, kBoard).is_object());
  EXPECT_EQ(labbench::e2e::bodiesOfClass(again, kRing).size(), 1u) << "one ring, rebuilt by the board";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

// A spring scale turned through its popup, as a user does it in either
// language: set on the board, its knob moved once to clear its zero, a
// double tap opens its popup where the 90° button turns its hook to the
// left; carried by its housing until the hook takes the ring and on to the
// right, it pulls the ring sideways, and the board draws the pull: the
// arrow, on the board's own layer, 100 px per newton from the ring's centre
// towards the scale, and the label F(reading N) just beyond its tip.
class ParallelogramBoardScaleE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(ParallelogramBoardScaleE2eTest, AScaleTurnedInItsPopupPullsTheRingSidewaysAndTheBoardDrawsThePull) {
  constexpr const char* kScale = "cn.com.mirelo.mech.view.sprintTool::SpringTension";
  constexpr const char* kScaleHook = "cn.com.mirelo.mech.view.sprintTool::SpringHook";
  const char* lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang}, &error)) << error;
  auto frames = [&](int n) { lab.command({{"cmd", "frames"}, {"n", n}}); };
  auto tap = [&](double x, double y) { lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}}); };
  frames(30);
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBoard, 1024, 700)["ok"].get<bool>());
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kScale, 1300, 700)["ok"].get<bool>());
  frames(60);
  // The knob above the housing: a short drag on it zeroes the scale.
  lab.command({{"cmd", "drag"}, {"points", {{1300, 549}, {1300, 552}, {1300, 554}}}});
  frames(5);
  ASSERT_TRUE(labbench::e2e::shows(lab, "0.00N"));

  // A double tap on the housing opens the popup; the second direction
  // button turns the scale a quarter turn clockwise, its hook to the left.
  for (int i = 0; i < 2; ++i) {
    tap(1300, 700);
    frames(2);
  }
  frames(20);
  auto buttons = labbench::e2e::nodesWhere(lab, [](const Json& n) {
    return n.value("class", std::string()) == "STrotateBtn" && n.value("visible", false);
  });
  ASSERT_EQ(buttons.size(), 4u) << "the popup shows the four directions";
  const auto& b = buttons[1]["bounds"];
  tap(b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2);
  frames(5);
  shot(lab, (std::string("parallelogram_popup_") + lang + ".png").c_str());
  tap(300, 1200);  // the popup closes
  frames(30);
  Json scale = labbench::e2e::bodyOf(lab, kScale), hook = labbench::e2e::bodyOf(lab, kScaleHook);
  ASSERT_TRUE(scale.is_object() && hook.is_object());
  EXPECT_NEAR(scale["rotation"].get<double>(), std::numbers::pi / 2, 0.05);
  EXPECT_LT(hook["x"].get<double>(), scale["x"].get<double>() - 100) << "the hook points left";

  // Carried by its housing: the hook onto the ring, then 120 px to the right.
  const Json ring = labbench::e2e::bodyOf(lab, kRing);
  const double sx = scale["x"], sy = scale["y"];
  const double tx = ring["x"].get<double>() + (sx - hook["x"].get<double>());
  const double ty = ring["y"].get<double>() + (sy - hook["y"].get<double>());
  Json pts = Json::array();
  for (int i = 0; i <= 30; ++i) pts.push_back({sx + (tx - sx) * i / 30, sy + (ty - sy) * i / 30});
  for (int i = 0; i < 10; ++i) pts.push_back({tx, ty});
  for (int i = 1; i <= 30; ++i) pts.push_back({tx + 4.0 * i, ty});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  frames(240);

  std::string reading;
  for (auto& t : labbench::e2e::nodesWhere(lab, [](const Json& n) {
         const std::string s = n.value("text", std::string());
         return s.size() > 1 && s.back() == 'N' && std::isdigit(static_cast<unsigned char>(s[0]));
       }))
    reading = t["text"];
  ASSERT_FALSE(reading.empty()) << "the scale shows its reading";
  const double f = std::stod(reading);
  EXPECT_GT(f, 0.3) << "the ring is pulled";
  auto labels = labbench::e2e::nodesWhere(lab, [](const Json& n) {
    return n.value("text", std::string()).rfind("F(", 0) == 0;
  });
  ASSERT_EQ(labels.size(), 1u) << "one pull, labelled F";
  std::ostringstream shortest;
  shortest << f;
  EXPECT_EQ(labels[0]["text"], "F(" + shortest.str() + "N)") << "the scale's reading, " << reading;
  const Json ringNow = labbench::e2e::bodyOf(lab, kRing), scaleNow = labbench::e2e::bodyOf(lab, kScale);
  const double ux = scaleNow["x"].get<double>() - ringNow["x"].get<double>();
  const double uy = scaleNow["y"].get<double>() - ringNow["y"].get<double>();
  EXPECT_GT(ux, 5 * std::abs(uy)) << "a sideways pull";
  const auto& l = labels[0]["bounds"];
  // The arrow on the board's own layer reaches from the ring's centre to its
  // tip; the arrows' layer lies with the labels, above the scale that pulls.
  std::vector<Json> layers;
  for (auto& front : labbench::e2e::nodesWhere(lab, [](const Json& n) {
         if (!n.contains("children")) return false;
         for (auto& c : n["children"])
           if (c.value("text", std::string()).rfind("F(", 0) == 0) return true;
         return false;
       }))
    for (auto& c : front["children"])
      if (c.value("class", std::string()) == "Canvas") layers.push_back(c);
  ASSERT_EQ(layers.size(), 1u);
  const auto& a = layers[0]["bounds"];
  const double tipX = a[0].get<double>() + a[2].get<double>();
  EXPECT_NEAR(a[0].get<double>(), ringNow["x"].get<double>(), 3) << "the arrow starts at the ring's centre";
  EXPECT_NEAR(tipX - ringNow["x"].get<double>(), 100 * f, 4) << "100 px per newton, towards the scale";
  // The label stands just beyond the tip, level with the arrow.
  EXPECT_GE(l[0].get<double>(), tipX - 1) << "beyond the arrow's tip";
  EXPECT_LT(l[0].get<double>(), tipX + 40);
  EXPECT_NEAR(l[1].get<double>() + l[3].get<double>() / 2, ringNow["y"].get<double>(), 20);
  shot(lab, (std::string("parallelogram_pull_") + lang + ".png").c_str());
  EXPECT_EQ(lab.stop(), 0);
}
LB_IN_EACH_LANGUAGE(ParallelogramBoardScaleE2eTest);
