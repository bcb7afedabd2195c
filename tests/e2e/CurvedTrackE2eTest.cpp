// The curved track from the toolbox: its frame and exactly two walls stand
// on the bench, and so they do again in the reopened experiment.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

// Places one track on a running bench, counts bodies by class name and compares a wall's position
// with the frame's. A saved copy then carries the set-up into a second process, started only after
// the first has stopped, where the counts are taken again. Two environment variables optionally
// pick the language and a screenshot folder.
constexpr const char* kTrack = "cn.com.mirelo.mech.view::CurvedTrack";
constexpr const char* kWall = "cn.com.mirelo.mech.view.curvedTrack::TrackWall";

int count(LabbenchProcess& lab, const std::string& cls) {
  int n = 0;
  const Json answer = lab.command({{"cmd", "bodies"}});
  // An answer without a bodies list counts as zero, so it shows up as a wrong count in the
  // expectations.
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.contains("class") && b["class"].is_string() && b["class"].get<std::string>() == cls) ++n;
  return n;
}


struct Xy {
  double x, y;
};

// Needs numeric x and y in the record, since a lookup on a const Json cannot add a missing key.
Xy at(const Json& b) { return {b["x"].get<double>(), b["y"].get<double>()}; }
Json add(LabbenchProcess& lab, const char* cls, Xy p) {
  return labbench::e2e::addApparatus(lab, cls, p.x, p.y);
}
void shot(LabbenchProcess& lab, const char* name) {
  // With the variable unset no screenshot is taken.
  if (const char* dir = std::getenv("LABBENCH_CURVED_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(CurvedTrackE2eTest, TheTrackStandsWithItsTwoWallsAndReopensSo) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  // A value of en_US gives the arguments --set lang=en_US; unset, the list stays empty.
  if (const char* lang = std::getenv("LABBENCH_CURVED_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kTrack, {760, 720})["ok"].get<bool>());
  // Sixty frames pass before measuring, so a wall that drifts after being placed can be noticed.
  lab.command({{"cmd", "frames"}, {"n", 60}});
  EXPECT_EQ(count(lab, kTrack), 1);
  EXPECT_EQ(count(lab, kWall), 2);
  const Xy t = at(bodyOf(lab, kTrack));
  const Xy w = at(bodyOf(lab, kWall));
  EXPECT_NEAR(w.x, t.x, 0.5) << "the walls stay where they were drawn";
  EXPECT_NEAR(w.y, t.y, 0.5);
  shot(lab, "curved.png");
  const auto copy = lab.saveExperimentCopy("curvedtrack");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);
  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_EQ(count(again, kTrack), 1);
  EXPECT_EQ(count(again, kWall), 2);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
