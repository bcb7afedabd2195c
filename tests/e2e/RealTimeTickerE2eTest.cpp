// The real-time ticker timer as a user runs it: the timer and a hooked
// weight from the toolbox, the weight hung on the timer's hook, the timer
// switched on while the world plays: the weight falls with the strip down
// its guide and the beat marks dots on the strip; switched off, the dots
// go and the weight comes back up; the saved experiment opens again with
// the timer off.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::bodyOf;

namespace {

constexpr const char* kTimer = "cn.com.mirelo.mech.view::TickerTimer";
constexpr const char* kHook = "cn.com.mirelo.mech.view.hockcode::HockGouBottom";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

struct Xy {
  double x, y;
};

Xy at(const Json& b) { return {b["x"].get<double>(), b["y"].get<double>()}; }
Json add(LabbenchProcess& lab, const char* cls, Xy p) {
  return labbench::e2e::addApparatus(lab, cls, p.x, p.y);
}
Json line(Xy from, Xy to, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i)
    pts.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  return pts;
}
// The timer's hook: the bottom hook nearest to the point under the timer.
Xy timerHook(LabbenchProcess& lab, Xy timer) {
  const Json answer = lab.command({{"cmd", "bodies"}});
  Xy best{NAN, NAN};
  double d = INFINITY;
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.contains("class") && b["class"].is_string() && b["class"].get<std::string>() == kHook) {
      const Xy p = at(b);
      const double e = std::abs(p.x - (timer.x + 66));
      if (e < d) d = e, best = p;
    }
  return best;
}
std::size_t dots(LabbenchProcess& lab) {
  const Json answer = lab.command({{"cmd", "tree"}, {"root", "tickerTimerDots"}});
  return answer.contains("tree") ? answer["tree"]["children"].size() : 0;
}
void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_RTTIMER_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(RealTimeTickerE2eTest, AHungWeightPullsTheStripPastTheBeatAndComesBackWhenOff) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  if (const char* lang = std::getenv("LABBENCH_RTTIMER_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  ASSERT_TRUE(lab.command({{"cmd", "state"}})["paused"].get<bool>());

  ASSERT_TRUE(add(lab, kTimer, {800, 300})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Xy t = at(bodyOf(lab, kTimer));
  const Xy h = timerHook(lab, t);
  EXPECT_NEAR(h.x, t.x + 66, 0.5);
  EXPECT_NEAR(h.y, t.y + 36, 0.5);

  // The weight dropped beside the timer, then carried by its top hook onto the timer's hook.
  ASSERT_TRUE(add(lab, kWeight, {h.x + 300, h.y + 60})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Xy top = at(bodyOf(lab, kWeightHook));
  const Xy grip = at(bodyOf(lab, kWeight));
  lab.command({{"cmd", "drag"}, {"points", line(grip, {grip.x + (h.x - top.x), grip.y + (h.y + 10 - top.y)}, 10)}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Xy hung = at(bodyOf(lab, kWeightHook));
  EXPECT_NEAR(hung.x, h.x, 12) << "the weight hangs on the timer's hook";
  EXPECT_NEAR(timerHook(lab, t).y, h.y, 1) << "held at the top while off";
  EXPECT_EQ(dots(lab), 0u);
  shot(lab, "hung.png");

  // The switch: its centre 42 left of and 40 above the timer's origin.
  lab.command({{"cmd", "tap"}, {"x", t.x - 42}, {"y", t.y - 40}});
  lab.command({{"cmd", "frames"}, {"n", 25}});
  const std::size_t marked = dots(lab);
  EXPECT_GT(marked, 10u) << "a dot at each beat of the falling strip";
  shot(lab, "running.png");
  lab.command({{"cmd", "frames"}, {"n", 60}});
  EXPECT_NEAR(timerHook(lab, t).y, h.y + 564, 2) << "down the guide and no further";
  EXPECT_GT(dots(lab), marked);
  shot(lab, "down.png");

  lab.command({{"cmd", "tap"}, {"x", t.x - 42}, {"y", t.y - 40}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_EQ(dots(lab), 0u);
  EXPECT_NEAR(timerHook(lab, t).y, h.y, 2) << "switched off, the hook comes back up";
  EXPECT_NEAR(at(bodyOf(lab, kWeightHook)).y, hung.y, 12) << "with the weight";

  const auto copy = lab.saveExperimentCopy("realtimeticker");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  const Json back = bodyOf(again, kTimer);
  ASSERT_TRUE(back.is_object());
  EXPECT_NEAR(timerHook(again, at(back)).y, at(back).y + 36, 1);
  EXPECT_EQ(dots(again), 0u);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
