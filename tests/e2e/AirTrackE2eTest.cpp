// The air track as a user runs it: the track and a glider from the toolbox,
// the glider set on the rail and pushed by a drag: it slides, a photogate
// shows its speed, the pump switch stops its steam; the saved experiment
// opens again with track and glider.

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

using labbench::e2e::bodyOf;

namespace {

constexpr const char* kTrack = "cn.com.mirelo.mech.view::AirTrack";
constexpr const char* kGlider = "cn.com.mirelo.mech.view.airTrack::AirTrackCar2";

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
  if (const char* dir = std::getenv("LABBENCH_AIRTRACK_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

// The apparatus' texts: the blackboard's picture number is left out.
void apparatusTexts(const Json& node, std::vector<std::string>& out) {
  if (node.value("name", "") == "blackboard") return;
  if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
    out.push_back(node["text"]);
  if (node.contains("children"))
    for (auto& c : node["children"]) apparatusTexts(c, out);
}

bool showsNumberOtherThanZero(LabbenchProcess& lab, double* value) {
  std::vector<std::string> all;
  const Json answer = lab.command({{"cmd", "tree"}});
  apparatusTexts(answer["tree"], all);
  for (auto& t : all) {
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end && *end == 0 && !t.empty() && v != 0) {
      *value = v;
      return true;
    }
  }
  return false;
}

// How wide the track's steam stands (0 with no particle alive).
double steamWidth(LabbenchProcess& lab) {
  const Json answer = lab.command({{"cmd", "tree"}, {"root", "steam"}});
  return answer.contains("tree") ? answer["tree"]["bounds"][2].get<double>() : -1;
}

}  // namespace

TEST(AirTrackE2eTest, APushedGliderSlidesThroughAGateThatShowsItsSpeed) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  if (const char* lang = std::getenv("LABBENCH_AIRTRACK_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kTrack, {760, 900})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Xy t = at(bodyOf(lab, kTrack));
  const double railY = t.y - 68.6 - 37.5;
  ASSERT_TRUE(add(lab, kGlider, {t.x - 450, railY - 5})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Xy g0 = at(bodyOf(lab, kGlider));
  EXPECT_NEAR(g0.y, railY, 3) << "the glider rests on the rail";
  lab.command({{"cmd", "drag"}, {"points", line(g0, {g0.x + 60, g0.y}, 3)}});
  lab.command({{"cmd", "frames"}, {"n", 40}});
  const Json g = bodyOf(lab, kGlider);
  const double v = g["vx"].get<double>();
  EXPECT_GT(std::abs(v), 1) << "it slides";
  double shown = 0;
  EXPECT_TRUE(showsNumberOtherThanZero(lab, &shown)) << "a gate shows its speed";
  EXPECT_NEAR(shown, v, 0.005 * std::abs(v) + 0.05);
  shot(lab, "airtrack.png");
  EXPECT_GT(steamWidth(lab), 100) << "steam blows along the rail";
  // The pump switch: its centre 433.85 right of and 37.85 below the track's origin.
  lab.command({{"cmd", "tap"}, {"x", t.x + 433.85}, {"y", t.y + 37.85}});
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_EQ(steamWidth(lab), 0) << "pump off, the steam is gone";
  const auto copy = lab.saveExperimentCopy("airtrack");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(lab.stop(), 0);
  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_TRUE(bodyOf(again, kTrack).is_object());
  EXPECT_TRUE(bodyOf(again, kGlider).is_object());
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
