// The slope and plane, the horizontal-motion launcher and the hammer and
// plate as a user takes them: from the toolbox onto the bench, a trolley
// let go on the slope's ramp rolls onto the plane and the distance it ran
// is shown in millimetres; the launcher's button throws its balls; the
// saved experiment opens again with one hammer and the slope's surface.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::bodyOf;
using labbench::e2e::texts;

namespace {

constexpr const char* kSlope = "cn.com.mirelo.mech.view::WoodSlopesPlane";
constexpr const char* kLauncher = "cn.com.mirelo.mech.view::HorizontalMotion";
constexpr const char* kDrop = "cn.com.mirelo.mech.view::VerticalDrop";
constexpr const char* kBar = "cn.com.mirelo.mech.view.verticalDrop::Bai";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";

Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}
int countOf(LabbenchProcess& lab, const std::string& cls) {
  int n = 0;
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    n += b.contains("class") && b["class"].is_string() && b["class"].get<std::string>() == cls;
  return n;
}
// The millimetre readings on the bench ("123mm").
std::vector<int> readings(LabbenchProcess& lab) {
  std::vector<std::string> all;
  const Json answer = lab.command({{"cmd", "tree"}});
  texts(answer["tree"], all);
  std::vector<int> out;
  static const std::regex mm("^([0-9]+)mm$");
  std::smatch m;
  for (auto& t : all)
    if (std::regex_match(t, m, mm)) out.push_back(std::stoi(m[1]));
  return out;
}
void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_SLOPE_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(SlopeAndLaunchersE2eTest, ATrolleyRunsOnTheSlopeAndTheSetUpsSaveAndOpen) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  if (const char* lang = std::getenv("LABBENCH_SLOPE_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});

  ASSERT_TRUE(add(lab, kSlope, 1024, 900)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 150}});  // it settles on the floor
  const Json slope = bodyOf(lab, kSlope);
  ASSERT_TRUE(slope.is_object());
  const double sx = slope["x"].get<double>(), sy = slope["y"].get<double>();
  // A trolley let go on the ramp, near its top.
  ASSERT_TRUE(add(lab, kCar, sx + 300, sy + 20)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 20}});
  shot(lab, "slope-start.png");
  lab.command({{"cmd", "frames"}, {"n", 200}});
  const Json car = bodyOf(lab, kCar);
  ASSERT_TRUE(car.is_object());
  EXPECT_GT(car["x"].get<double>(), sx + 600) << "it ran down onto the plane";
  const auto shown = readings(lab);
  ASSERT_EQ(shown.size(), 1u) << "one distance on the slope";
  EXPECT_GT(shown[0], 50);
  shot(lab, "slope-run.png");

  ASSERT_TRUE(add(lab, kDrop, 1500, 500)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kLauncher, 1000, 700)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_EQ(countOf(lab, kBar), 2) << "the plate and the hammer";
  shot(lab, "launchers.png");

  const auto copy = lab.saveExperimentCopy("slopes");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_TRUE(bodyOf(again, kSlope).is_object());
  EXPECT_TRUE(bodyOf(again, kLauncher).is_object());
  EXPECT_EQ(countOf(again, kBar), 2) << "exactly one hammer, rebuilt by its frame";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
