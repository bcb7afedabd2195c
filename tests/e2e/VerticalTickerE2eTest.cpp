// The free-fall experiment as a user runs it: the vertical ticker timer and
// a hooked weight from the toolbox, the weight hung on the tape's hook, the
// timer switched on while the world plays; after the run the tape is pulled
// off sideways: a numbered paper tape reads its dots on the bench, and the
// saved experiment opens again with the timer and that tape.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::texts;
using labbench::e2e::shows;
using labbench::e2e::bodyOf;

namespace {

constexpr const char* kTimer = "cn.com.mirelo.mech.view::VTickerTimer";
constexpr const char* kTapeIn = "cn.com.mirelo.mech.view.vTickerTimer::VNeiPaper";
constexpr const char* kHook = "cn.com.mirelo.mech.view.vTickerTimer::VpaperHock";
constexpr const char* kTape = "cn.com.mirelo.mech.view::VpaperTicker";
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
void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_VTAPE_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(VerticalTickerE2eTest, AWeightFallingThroughTheTimerLeavesATapeThatReadsAndReopens) {
  LabbenchProcess lab;
  std::string error;
  const char* lang = std::getenv("LABBENCH_VTAPE_LANG");
  std::vector<std::string> args;
  if (lang) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  ASSERT_TRUE(lab.command({{"cmd", "state"}})["paused"].get<bool>());

  ASSERT_TRUE(add(lab, kTimer, {700, 420})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Json timer = bodyOf(lab, kTimer);
  ASSERT_TRUE(timer.is_object());
  const Xy t = at(timer);
  const Json hook = bodyOf(lab, kHook);
  ASSERT_TRUE(hook.is_object());
  const Xy h = at(hook);
  EXPECT_NEAR(h.x, t.x + 225, 0.5);

  // The weight dropped beside the timer, then carried by its top hook onto the tape's hook.
  ASSERT_TRUE(add(lab, kWeight, {h.x + 300, h.y + 60})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Xy top = at(bodyOf(lab, kWeightHook));
  const Xy centre = at(bodyOf(lab, kWeight));
  const Xy grip{centre.x, centre.y};
  const Xy to{grip.x + (h.x - top.x), grip.y + (h.y - top.y)};
  lab.command({{"cmd", "drag"}, {"points", line(grip, to, 10)}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
  const Xy hungTop = at(bodyOf(lab, kWeightHook));
  EXPECT_NEAR(hungTop.x, h.x, 12) << "the weight hangs on the tape's hook";
  EXPECT_NEAR(hungTop.y, h.y, 12);
  shot(lab, "hung.png");

  // The switch (its centre 110 left of and 10 below the timer's origin), then the run.
  lab.command({{"cmd", "tap"}, {"x", t.x - 110}, {"y", t.y + 10}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
  const Xy falling = at(bodyOf(lab, kTapeIn));
  // From rest, 20 steps of 1/60 s at 2000 units/s²: 0.5556 × 20 × 21 / 2 = 116.7.
  EXPECT_NEAR(falling.y - (t.y - 231.75), 116.7, 3) << "the load pulls the tape down in free fall";
  shot(lab, "running.png");
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_TRUE(bodyOf(lab, kTape).is_null()) << "no tape before the tear";

  // Pulled off sideways below the timer, and let go.
  const Xy tapeNow = at(bodyOf(lab, kTapeIn));
  const Xy pull{tapeNow.x, t.y + 120};
  lab.command({{"cmd", "drag"}, {"points", line(pull, {pull.x + 200, pull.y}, 4)}});
  lab.command({{"cmd", "frames"}, {"n", 90}});
  ASSERT_TRUE(bodyOf(lab, kTape).is_object()) << "a paper tape stands on the bench";
  EXPECT_TRUE(shows(lab, "①"));
  shot(lab, "tape.png");

  const auto copy = lab.saveExperimentCopy("vtickertape");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_TRUE(bodyOf(again, kTimer).is_object());
  EXPECT_TRUE(bodyOf(again, kTapeIn).is_object()) << "with a fresh tape";
  EXPECT_TRUE(bodyOf(again, kTape).is_object()) << "the torn tape is there";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
