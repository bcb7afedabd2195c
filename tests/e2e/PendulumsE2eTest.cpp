// The two pendulums and the pendulum with a peg bar as a user takes them:
// from the toolbox onto the bench, a ball pulled aside and let go, the
// reading taken off the bench, the experiment saved and opened again.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::texts;
using labbench::e2e::shows;

namespace {

constexpr const char* kTwo = "cn.com.mirelo.mech.view::TwoPendulum";
constexpr const char* kPeg = "cn.com.mirelo.mech.view::EnergyAndPotential";
constexpr const char* kBall = "cn.com.mirelo.mech.view::PhaseBall";
constexpr const char* kBar = "cn.com.mirelo.mech.view::EnergyDangban";

std::vector<Json> bodiesOf(LabbenchProcess& lab, const char* cls) {
  std::vector<Json> out;
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", std::string()) == cls) out.push_back(b);
  return out;
}
Json line(double x0, double y0, double dx, double dy, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i) pts.push_back({x0 + dx * i / steps, y0 + dy * i / steps});
  return pts;
}
Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}

}  // namespace

TEST(PendulumsE2eTest, TheStruckBallLeavesWithTheStrikersSpeedAndTheFileKeepsTheMasses) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kTwo, 700, 250)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 30}});
  auto balls = bodiesOf(lab, kBall);
  ASSERT_EQ(balls.size(), 2u);
  const double ax = std::min(balls[0]["x"].get<double>(), balls[1]["x"].get<double>());
  const double by = balls[0]["y"].get<double>();
  EXPECT_NEAR(std::abs(balls[0]["x"].get<double>() - balls[1]["x"].get<double>()), 52, 0.2) << "touching";
  EXPECT_TRUE(shows(lab, "A球质量(g)"));
  lab.command({{"cmd", "drag"}, {"points", line(ax, by, -130, -20, 26)}});
  // Equal masses: B leaves with A's speed and A stops.
  double fastestB = 0, aThen = NAN, fastestA = 0;
  for (int k = 0, after = 0; k < 150 && after < 3; ++k) {
    if (fastestB > 1) ++after;
    lab.command({{"cmd", "frames"}, {"n", 1}});
    auto now = bodiesOf(lab, kBall);
    if (now.size() != 2) break;
    if (now[0]["x"].get<double>() > now[1]["x"].get<double>()) std::swap(now[0], now[1]);
    const double va = now[0]["vx"].get<double>(), vb = now[1]["vx"].get<double>();
    if (vb <= 1) fastestA = std::max(fastestA, va);
    if (vb > fastestB) {
      fastestB = vb;
      aThen = va;
    }
  }
  EXPECT_GT(fastestA, 150) << "A swings down onto B";
  EXPECT_NEAR(fastestB / fastestA, 1, 0.03) << "B leaves with A's speed";
  EXPECT_LT(std::abs(aThen), 0.03 * fastestA) << "and A stops";
  const auto copy = lab.saveExperimentCopy("two pendulums");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  const auto reopened = bodiesOf(again, kBall);
  ASSERT_EQ(reopened.size(), 2u);
  for (auto& b : reopened) {
    EXPECT_NEAR(b["y"].get<double>(), by, 0.5) << "reopened at rest";
    EXPECT_NEAR(b["mass"].get<double>(), 50, 1e-9);
  }
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

TEST(PendulumsE2eTest, ThePegBarSnapsUnderTheMountTheStringWrapsAndASwingIsCounted) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kPeg, 900, 250)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 40}});
  ASSERT_EQ(bodiesOf(lab, kBar).size(), 1u);
  const auto bar = bodiesOf(lab, kBar)[0];
  const double bx = bar["x"].get<double>(), bary = bar["y"].get<double>();
  // The frame is the kinematic body of the apparatus's own class.
  const auto frame = bodiesOf(lab, kPeg);
  ASSERT_EQ(frame.size(), 1u);
  const double fx = frame[0]["x"].get<double>(), fy = frame[0]["y"].get<double>();
  // Hold the bar by its middle; drop it with its left end 6 units right of the centre line, 200 below.
  const double hold = 150;
  lab.command({{"cmd", "drag"},
               {"points", line(bx + hold, bary, (fx + 6) - bx, fy + 192 - bary, 20)}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  const auto dropped = bodiesOf(lab, kBar)[0];
  EXPECT_NEAR(dropped["x"].get<double>() - fx, -1, 1.5) << "snapped: its peg straight under the mount";
  // Pull the ball out to the left and let go; one full oscillation is counted.
  const auto ball = bodiesOf(lab, kBall)[0];
  // Held still before the finger lifts, so the ball starts from rest at its release point.
  const double x0 = ball["x"].get<double>(), y0 = ball["y"].get<double>();
  auto finger = [&](const char* phase, double x, double y) {
    lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
    lab.command({{"cmd", "frames"}, {"n", 1}});
  };
  finger("began", x0, y0);
  for (int k = 1; k <= 24; ++k) finger("moved", x0 - 5 * k, y0 - 0.6 * k);
  lab.command({{"cmd", "frames"}, {"n", 30}});
  finger("ended", x0 - 120, y0 - 15);
  EXPECT_TRUE(shows(lab, "全振动次数n=0次"));
  lab.command({{"cmd", "frames"}, {"n", 100}});
  EXPECT_TRUE(shows(lab, "全振动次数n=0次")) << "not yet back";
  lab.command({{"cmd", "frames"}, {"n", 60}});
  EXPECT_TRUE(shows(lab, "全振动次数n=1次"));
  const auto copy = lab.saveExperimentCopy("peg bar");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  const auto reopened = bodiesOf(again, kBar);
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_NEAR(reopened[0]["x"].get<double>(), dropped["x"].get<double>(), 0.5) << "the bar where it was put";
  EXPECT_TRUE(shows(again, "全振动次数n=0次")) << "a reopened apparatus starts at rest";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
