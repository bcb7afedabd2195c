// The collision apparatus as a user takes them: Newton's cradle from the
// toolbox, its first ball pulled out and let go, the far ball swinging out
// while the middle ones stay; the momentum set-up launched alone and then
// against the target ball, its sheet shown with P, M and N; both saved and
// reopened at rest where they stood; a dragged release catch put back by an
// undo.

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

constexpr const char* kCradle = "cn.com.mirelo.mech.view::NewtonBall";
constexpr const char* kBall = "cn.com.mirelo.mech.view::NtBall";
constexpr const char* kMomentum = "cn.com.mirelo.mech.view::MomentumExp";

Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}
// Positions of the bodies whose view is of class `cls` (of one type, when
// given), in world order.
std::vector<std::pair<double, double>> bodies(LabbenchProcess& lab, const char* cls, const char* type = nullptr) {
  std::vector<std::pair<double, double>> out;
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", Json()).is_string() && b["class"].get<std::string>() == cls &&
        (!type || b.value("type", std::string()) == type))
      out.push_back({b["x"], b["y"]});
  return out;
}
// Every text shown on the stage (inside visible parents).
void shownTexts(const Json& node, std::vector<std::string>& out) {
  if (!node.value("visible", true)) return;
  if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
    out.push_back(node["text"]);
  if (node.contains("children"))
    for (auto& c : node["children"]) shownTexts(c, out);
}
// Whether a visible text of the stage reads exactly `text`.
bool showsVisible(LabbenchProcess& lab, const std::string& text) {
  std::vector<std::string> all;
  const Json answer = lab.command({{"cmd", "tree"}});
  shownTexts(answer["tree"], all);
  for (auto& t : all)
    if (t == text) return true;
  return false;
}
void tap(LabbenchProcess& lab, double x, double y) {
  lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
}

}  // namespace

TEST(CollisionsE2eTest, TheCradlePassesTheSwingAlongAndReopensAtRest) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kCradle, 700, 600)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 20}});
  const auto rest = bodies(lab, kBall);
  ASSERT_EQ(rest.size(), 5u);
  // Ball 0 pulled 100 to the left and let go.
  Json pts = Json::array();
  for (int i = 0; i <= 20; ++i) pts.push_back({rest[0].first - 5 * i, rest[0].second - i});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  double farReach = 0, middleReach = 0;
  for (int f = 0; f < 45; ++f) {
    lab.command({{"cmd", "frames"}, {"n", 2}});
    const auto now = bodies(lab, kBall);
    farReach = std::max(farReach, now[4].first - rest[4].first);
    middleReach = std::max(middleReach, std::abs(now[2].first - rest[2].first));
  }
  EXPECT_GT(farReach, 60);
  EXPECT_LT(middleReach, 20);

  const auto copy = lab.saveExperimentCopy("cradle");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);
  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  const auto reopened = bodies(again, kBall);
  ASSERT_EQ(reopened.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(reopened[i].first, rest[i].first, 0.5) << i;
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

TEST(CollisionsE2eTest, TheMomentumSheetShowsPMAndNAndReopensBlank) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kMomentum, 700, 560)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 20}});
  const auto at = bodies(lab, kMomentum, "kinematic");
  ASSERT_FALSE(at.empty());
  const double X = at[0].first, Y = at[0].second;
  auto launch = [&] {
    tap(lab, X - 450, Y - 10);
    lab.command({{"cmd", "frames"}, {"n", 120}});
  };
  launch();
  tap(lab, X - 260, Y - 25);  // reset
  lab.command({{"cmd", "frames"}, {"n", 30}});
  tap(lab, X - 84, Y - 20);  // the target ball onto its post
  lab.command({{"cmd", "frames"}, {"n", 30}});
  launch();
  EXPECT_FALSE(showsVisible(lab, "P")) << "the sheet lies on the floor";
  tap(lab, X + 140, Y + 305);  // show
  lab.command({{"cmd", "frames"}, {"n", 70}});
  for (const char* mark : {"O", "O'", "P", "M", "N"}) EXPECT_TRUE(showsVisible(lab, mark)) << mark;

  const auto copy = lab.saveExperimentCopy("momentum");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);
  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  const auto reopened = bodies(again, kMomentum, "kinematic");
  ASSERT_FALSE(reopened.empty());
  EXPECT_NEAR(reopened[0].first, X, 0.5);
  EXPECT_NEAR(reopened[0].second, Y, 0.5);
  EXPECT_FALSE(showsVisible(again, "P")) << "a reopened set-up starts with a blank sheet, hidden";
  EXPECT_TRUE(showsVisible(again, "15g"));
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

TEST(CollisionsE2eTest, AnUndoAfterTheCatchWasDraggedPutsItBack) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kMomentum, 700, 560)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 20}});
  const auto at = bodies(lab, kMomentum, "kinematic");
  ASSERT_FALSE(at.empty());
  const double X = at[0].first, Y = at[0].second;
  auto catchX = [&]() -> double {
    const Json scene = lab.command({{"cmd", "scene"}});
    for (auto& r : scene["scene"])
      if (r.value("classType", std::string()) == kMomentum) return r.value("catchX", double(NAN));
    return NAN;
  };
  const int undos = lab.command({{"cmd", "state"}})["undo"].get<int>();
  Json pts = Json::array();
  for (int i = 0; i <= 10; ++i) pts.push_back({X - 300 - 8 * i, Y - 159 - 8 * i * 0.58});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_NEAR(catchX(), -380, 1);
  ASSERT_GT(lab.command({{"cmd", "state"}})["undo"].get<int>(), undos);
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  // The tool bar's undo button (the fourth of nine).
  const double barLeft = (2048 - (9 * 84 + 8 * 10.5)) / 2;
  tap(lab, barLeft + 3 * 94.5 + 42, H - 50);
  lab.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_NEAR(catchX(), -300, 1e-9);
  EXPECT_EQ(lab.stop(), 0);
}
