// The projectile board and the composition tube as a user takes them: from
// the toolbox onto the bench; the track levelled, the ball launched and
// caught, the bar moved, the curve shown; the tube slid. An undo and a
// saved and reopened experiment give the board exactly one track and one
// bar, with its settings, and keep the tube where it was.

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
constexpr const char* kBoard = "cn.com.mirelo.mech.view::PingpaoExp";
constexpr const char* kTrack = "cn.com.mirelo.mech.view.pingpao::Guidao";
constexpr const char* kBar = "cn.com.mirelo.mech.view.pingpao::Henggang";
constexpr const char* kTube = "cn.com.mirelo.mech.view::MotionComposition";

std::vector<Json> bodiesOf(LabbenchProcess& lab, const std::string& cls) {
  std::vector<Json> out;
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b["class"].is_string() && b["class"].get<std::string>() == cls) out.push_back(b);
  return out;
}
// The one body without an apparatus: the board's ball.
Json ball(LabbenchProcess& lab) {
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b["class"].is_null() && b["type"] == "dynamic") return b;
  return Json();
}
Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}
}  // namespace

TEST(ProjectileE2eTest, TheBallIsCaughtTheCurveShownAndTheBoardsComeBackWhole) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  ASSERT_TRUE(add(lab, kBoard, 1024, H / 2)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 30}});
  auto boards = bodiesOf(lab, kBoard);
  ASSERT_EQ(boards.size(), 1u);
  const double bx = boards[0]["x"], by = boards[0]["y"];
  ASSERT_EQ(bodiesOf(lab, kTrack).size(), 1u);
  ASSERT_EQ(bodiesOf(lab, kBar).size(), 1u);
  EXPECT_NEAR(bodiesOf(lab, kTrack)[0]["rotation"].get<double>(), -0.1, 1e-3) << "the track starts tilted";

  // A drag on the level piece levels the track.
  const double lx = bx - 463 + 125, ly = by - 415 + 55;
  lab.command({{"cmd", "drag"}, {"points", {{lx, ly}, {lx + 3, ly}, {lx + 6, ly}}}});
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_NEAR(bodiesOf(lab, kTrack)[0]["rotation"].get<double>(), 0, 1e-3);

  // Launch: the ball comes to rest on the bar.
  auto launch = [&] {
    lab.command({{"cmd", "tap"}, {"x", bx - 250}, {"y", by + 400}});
    lab.command({{"cmd", "frames"}, {"n", 90}});
  };
  launch();
  Json b = ball(lab);
  ASSERT_FALSE(b.is_null());
  const double barTop = bodiesOf(lab, kBar)[0]["y"].get<double>() - 25;
  EXPECT_NEAR(b["y"].get<double>(), barTop - 16, 3) << "resting on the bar";
  EXPECT_NEAR(b["vx"].get<double>(), 0, 1);

  // The bar dragged up; a second catch; the curve.
  const double barY = bodiesOf(lab, kBar)[0]["y"];
  Json pts = Json::array();
  for (int i = 0; i <= 10; ++i) pts.push_back({bx + 120, barY - 18 * i});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 40}});
  const double movedY = bodiesOf(lab, kBar)[0]["y"];
  EXPECT_LT(movedY, barY - 100) << "the bar stays where it is let go";
  launch();
  EXPECT_NEAR(ball(lab)["y"].get<double>(), movedY - 25 - 16, 3);
  EXPECT_TRUE(shows(lab, "显示轨迹"));
  lab.command({{"cmd", "tap"}, {"x", bx + 50 + 80}, {"y", by + 330 + 20}});
  lab.command({{"cmd", "frames"}, {"n", 3}});
  EXPECT_TRUE(shows(lab, "隐藏轨迹"));

  // An undo rebuilds the bench from its records: still one track and one bar.
  const double barLeft = (2048 - (9 * 84 + 8 * 10.5)) / 2;
  lab.command({{"cmd", "tap"}, {"x", barLeft + 3 * 94.5 + 42}, {"y", H - 50}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
  EXPECT_EQ(bodiesOf(lab, kBoard).size(), 1u);
  EXPECT_EQ(bodiesOf(lab, kTrack).size(), 1u);
  EXPECT_EQ(bodiesOf(lab, kBar).size(), 1u);

  // The tube slides 600 to the right.
  ASSERT_TRUE(add(lab, kTube, 300, H / 2 + 40)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 10}});
  auto tubes = bodiesOf(lab, kTube);
  ASSERT_EQ(tubes.size(), 1u);
  const double tx = tubes[0]["x"], ty = tubes[0]["y"];
  lab.command({{"cmd", "tap"}, {"x", tx - 248 + 45}, {"y", ty - 420 + 22}});
  lab.command({{"cmd", "frames"}, {"n", 130}});
  EXPECT_NEAR(bodiesOf(lab, kTube)[0]["x"].get<double>(), tx + 600, 0.5);

  const double savedBarY = bodiesOf(lab, kBar)[0]["y"];
  const auto copy = lab.saveExperimentCopy("projectile");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_EQ(bodiesOf(again, kBoard).size(), 1u);
  ASSERT_EQ(bodiesOf(again, kTrack).size(), 1u);
  ASSERT_EQ(bodiesOf(again, kBar).size(), 1u);
  EXPECT_NEAR(bodiesOf(again, kBar)[0]["y"].get<double>(), savedBarY, 1) << "the bar where it was left";
  EXPECT_NEAR(bodiesOf(again, kTrack)[0]["rotation"].get<double>(), 0, 1e-3) << "the track still level";
  ASSERT_EQ(bodiesOf(again, kTube).size(), 1u);
  EXPECT_NEAR(bodiesOf(again, kTube)[0]["x"].get<double>(), tx + 600, 0.5) << "the tube where it was";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

TEST(ProjectileE2eTest, InEnglishBothBoardsShowTheirEnglishTexts) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", "lang=en_US"}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  ASSERT_TRUE(add(lab, kBoard, 1100, H / 2)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kTube, 250, H / 2 + 40)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 10}});
  for (const char* text : {"Show paths", "Clear", "Move", "Turn", "Drag the knob to set the release height",
                           "Drag the track to level its end"})
    EXPECT_TRUE(shows(lab, text)) << text;
  for (const char* text : {"显示轨迹", "清除", "移动", "旋转"}) EXPECT_FALSE(shows(lab, text)) << text;
  EXPECT_EQ(lab.stop(), 0);
}
