// The projectile lesson (docs/lessons.md) as a student does it: the
// projectile board dragged off the toolbox (its two hints say what to
// drag), its track levelled by a drag on the level piece, the ball
// launched and caught on the bar, the bar moved up and the ball launched
// again, the paths shown. Off the track's end the ball keeps its
// horizontal speed and gains g in vertical speed every second, so it lands
// where x = v·√(2h/g).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::PingpaoExp";
constexpr const char* kTrack = "cn.com.mirelo.mech.view.pingpao::Guidao";
constexpr const char* kBar = "cn.com.mirelo.mech.view.pingpao::Henggang";
// The world's gravity (px/s²) and its step (s).
constexpr double kGravity = 2000, kStep = 1.0 / 60;

// The one body without an apparatus: the board's ball.
Json ball(Lesson& s) {
  for (auto& b : s.command({{"cmd", "bodies"}}).value("bodies", Json::array()))
    if (b["class"].is_null() && b["type"] == "dynamic") return b;
  return Json();
}

}  // namespace

TEST(LessonProjectileE2eTest, OffTheTrackTheBallKeepsItsSpeedAcrossAndFallsAtG) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  const double H = s.command({{"cmd", "state"}})["H"].get<double>();
  ASSERT_TRUE(s.fromToolbox(kBoard, {1124, H / 2}));
  s.frames(30);
  const Xy b = at(s.body(kBoard));
  EXPECT_TRUE(s.benchShows("Drag the knob to set the release height"));
  EXPECT_TRUE(s.benchShows("Drag the track to level its end"));
  s.foldToolbox();
  s.shot("projectile-hints");

  // A drag on the level piece levels the track.
  const Xy level{b.x - 463 + 125, b.y - 415 + 55};
  s.drag(level, {level.x + 6, level.y}, 2);
  s.frames(30);
  EXPECT_NEAR(s.body(kTrack)["rotation"].get<double>(), 0, 1e-3) << "levelled";

  // Launched: sampled every step while it flies.
  s.tap({b.x - 250, b.y + 400});
  std::vector<Json> flight;
  for (int i = 0; i < 90; ++i) {
    s.frames(1);
    const Json now = ball(s);
    if (now.is_object()) flight.push_back(now);
  }
  // The steps of free flight: after the level end of the track (moving
  // across, not down), while it falls faster, until the catch.
  std::size_t onLevel = 0;
  while (onLevel < flight.size() &&
         !(flight[onLevel]["vx"].get<double>() > 100 && std::abs(flight[onLevel]["vy"].get<double>()) < 1))
    ++onLevel;
  double vx0 = NAN, maxVxChange = 0, gained = 0;
  int flying = 0;
  for (std::size_t i = onLevel + 1; i < flight.size(); ++i) {
    const double vy0 = flight[i - 1]["vy"], vy1 = flight[i]["vy"];
    if (vy1 <= vy0) {
      if (flying) break;
      continue;
    }
    if (std::isnan(vx0)) vx0 = flight[i - 1]["vx"];
    maxVxChange = std::max(maxVxChange, std::abs(flight[i]["vx"].get<double>() - vx0));
    gained += vy1 - vy0;
    ++flying;
  }
  ASSERT_GT(flying, 5) << "the ball flew off the track";
  std::printf("%d steps of flight at %.1f px/s across, %.2f px/s more downwards a step (g: %.2f)\n", flying,
              vx0, gained / flying, kGravity * kStep);
  EXPECT_LT(maxVxChange, 0.01 * vx0) << "the speed across stays";
  EXPECT_NEAR(gained / flying, kGravity * kStep, 0.01 * kGravity * kStep) << "the speed down grows by g";
  const double barTop = s.body(kBar)["y"].get<double>() - 25;
  EXPECT_NEAR(ball(s)["y"].get<double>(), barTop - 16, 3) << "caught on the bar";

  // The bar moved up, a second launch, the paths shown.
  const double barY = s.body(kBar)["y"];
  s.drag({b.x + 120, barY}, {b.x + 120, barY - 180}, 10);
  s.frames(40);
  s.tap({b.x - 250, b.y + 400});
  s.frames(90);
  EXPECT_TRUE(s.benchShows("Show paths"));
  s.tap({b.x + 50 + 80, b.y + 330 + 20});
  s.frames(3);
  s.shot("projectile");
  EXPECT_EQ(s.stop(), 0);
}
