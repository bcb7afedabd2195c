// The small-deformation set-up as a user takes it: from the toolbox onto the
// bench with its ruler standing upright beside it; a press held on the
// desk's front tilts the two mirrors by 0.005 rad in opposite senses and
// letting go brings them back; the ruler dragged elsewhere is found there,
// upright, when the saved file is reopened, with one desk, one ruler and one
// mirror unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
constexpr const char* kDesk = "cn.com.mirelo.mech.view::SmallDeformation";
constexpr const char* kUnit = "cn.com.mirelo.mech.view.smallDeformation::SmallDeformationBody";
constexpr const char* kRuler = "cn.com.mirelo.mech.view.ruler::Ruler";
constexpr const char* kMirror = "cn.com.mirelo.mech.view::Box";

void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_SMALLDEFORMATION_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}
// The two mirrors' turns, mirror 1 (the left one) first.
std::vector<double> turns(LabbenchProcess& lab) {
  auto m = labbench::e2e::bodiesOfClass(lab, kMirror);
  std::sort(m.begin(), m.end(), [](const Json& a, const Json& b) { return a["x"].get<double>() < b["x"].get<double>(); });
  std::vector<double> out;
  for (auto& b : m) out.push_back(b["rotation"].get<double>());
  return out;
}
void touch(LabbenchProcess& lab, const char* phase, double x, double y) {
  lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
}
}  // namespace

TEST(SmallDeformationE2eTest, APressTiltsTheMirrorsAndTheRulerKeepsItsPlaceInTheFile) {
  LabbenchProcess lab;
  std::string error;
  const char* lang = std::getenv("LABBENCH_SMALLDEFORMATION_LANG");
  ASSERT_TRUE(lab.start(lang ? std::vector<std::string>{"--set", std::string("lang=") + lang}
                             : std::vector<std::string>{},
                        &error))
      << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kDesk, 1024, H / 2)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 60}});
  const Json unit = labbench::e2e::bodyOf(lab, kUnit);
  ASSERT_TRUE(unit.is_object()) << "the mirror unit stands on the bench";
  const Json ruler = labbench::e2e::bodyOf(lab, kRuler);
  ASSERT_TRUE(ruler.is_object());
  EXPECT_NEAR(ruler["x"].get<double>(), 1400, 1e-6);
  EXPECT_NEAR(ruler["y"].get<double>(), 500, 1e-6);
  EXPECT_NEAR(ruler["rotation"].get<double>(), -std::numbers::pi / 2, 1e-9);
  ASSERT_EQ(turns(lab), (std::vector<double>{0, 0}));
  shot(lab, "smalldeformation_rest.png");

  // The desk's origin is the unit's; its press area spans (425..825, 220..370).
  const double px = unit["x"].get<double>() + 625, py = unit["y"].get<double>() + 300;
  touch(lab, "began", px, py);
  lab.command({{"cmd", "frames"}, {"n", 70}});
  auto pressed = turns(lab);
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_NEAR(pressed[0], 0.005, 1e-6);
  EXPECT_NEAR(pressed[1], -0.005, 1e-6);
  shot(lab, "smalldeformation_pressed.png");
  touch(lab, "ended", px, py);
  lab.command({{"cmd", "frames"}, {"n", 70}});
  auto released = turns(lab);
  ASSERT_EQ(released.size(), 2u);
  EXPECT_NEAR(released[0], 0, 1e-6);
  EXPECT_NEAR(released[1], 0, 1e-6);

  // The ruler dragged 150 down and 100 to the left, which an undo takes back:
  // the bench rebuilt, with one ruler and one unit built again by the desk.
  Json pts = Json::array();
  for (int i = 0; i <= 20; ++i) pts.push_back({1400 - 5 * i, 300 + 7.5 * i});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_NEAR(labbench::e2e::bodyOf(lab, kRuler)["x"].get<double>(), 1300, 2);
  auto undo = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("name", std::string()) == "undo"; });
  ASSERT_EQ(undo.size(), 1u);
  const auto& ub = undo[0]["bounds"];
  lab.command({{"cmd", "tap"},
               {"x", ub[0].get<double>() + ub[2].get<double>() / 2},
               {"y", ub[1].get<double>() + ub[3].get<double>() / 2}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  auto back = labbench::e2e::bodiesOfClass(lab, kRuler);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NEAR(back[0]["x"].get<double>(), 1400, 1e-6);
  EXPECT_NEAR(back[0]["y"].get<double>(), 500, 1e-6);
  EXPECT_EQ(labbench::e2e::bodiesOfClass(lab, kUnit).size(), 1u);
  EXPECT_EQ(turns(lab), (std::vector<double>{0, 0}));
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  const Json moved = labbench::e2e::bodyOf(lab, kRuler);
  ASSERT_TRUE(moved.is_object());
  const double rx = moved["x"].get<double>(), ry = moved["y"].get<double>();
  EXPECT_NEAR(rx, 1300, 2);
  EXPECT_NEAR(ry, 650, 2);

  const auto copy = lab.saveExperimentCopy("smalldeformation");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_EQ(labbench::e2e::bodiesOfClass(again, kUnit).size(), 1u);
  auto rulers = labbench::e2e::bodiesOfClass(again, kRuler);
  ASSERT_EQ(rulers.size(), 1u) << "built again by the desk, not saved on its own";
  EXPECT_NEAR(rulers[0]["x"].get<double>(), rx, 1e-6);
  EXPECT_NEAR(rulers[0]["y"].get<double>(), ry, 1e-6);
  EXPECT_NEAR(rulers[0]["rotation"].get<double>(), -std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(turns(again), (std::vector<double>{0, 0})) << "unpressed";
  EXPECT_EQ(again.stop(), 0);
}
