// The vernier caliper as a user takes it: from the toolbox onto the bench,
// the jaw opened, a box drawn between the jaws and clamped, the lock
// pressed; the reading is the box's width at 3 units a millimetre, and the
// saved experiment opens with the caliper still locked on the same reading.

#include <gtest/gtest.h>
#include <unistd.h>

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
constexpr const char* kCaliper = "cn.com.mirelo.mech.view.vernier::VernierCaliper";
constexpr const char* kJaw = "cn.com.mirelo.mech.view.vernier::VernierTop";

// Every text shown on the stage.
double jawX(LabbenchProcess& lab) {
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", std::string()) == kJaw) return b["x"].get<double>();
  return NAN;
}
Json path(double x0, double y, double dx, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i) pts.push_back({x0 + dx * i / steps, y});
  return pts;
}
}  // namespace

TEST(InstrumentsE2eTest, AClampedBoxReadsItsWidthOnTheCaliperAndTheFileKeepsIt) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});  // the bench is up
  const double floor = lab.command({{"cmd", "state"}})["H"].get<double>() - 100;
  // The frame's origin: the lower jaws reach down to just above the floor.
  const double fx = 339, fy = floor - 306, face = fx + 56, gripY = fy + 41 + 60;
  Json add = lab.command({{"cmd", "notify"},
                          {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                          {"body",
                           {{"definitionName", kCaliper},
                            {"footholdGlobalPoint", {{"x", fx}, {"y", fy}}},
                            {"dragDistance", 40},
                            {"isCreateNew", true}}}});
  ASSERT_TRUE(add["ok"].get<bool>()) << add.dump();
  lab.command({{"cmd", "frames"}, {"n", 5}});
  ASSERT_NEAR(jawX(lab), face, 0.01) << "closed";

  lab.command({{"cmd", "drag"}, {"points", path(face + 150, gripY, 200, 20)}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  // A box 90 units (30 mm) wide standing on the floor between the jaws.
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "rect"}});
  lab.command({{"cmd", "drag"}, {"points", {{face + 25, floor - 150}, {face + 70, floor - 100}, {face + 115, floor - 2}}}});
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  lab.command({{"cmd", "frames"}, {"n", 60}});
  lab.command({{"cmd", "drag"}, {"points", path(jawX(lab) + 150, gripY, -210, 21)}});
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_NEAR(jawX(lab) - face, 90, 1.5) << "the jaw stopped at the box";
  EXPECT_FALSE(shows(lab, "30.0mm"));
  lab.command({{"cmd", "tap"}, {"x", jawX(lab) + 83.5 + 22}, {"y", fy + 41 - 35 + 22}});
  lab.command({{"cmd", "frames"}, {"n", 3}});
  EXPECT_TRUE(shows(lab, "30.0mm"));

  const auto copy = lab.saveExperimentCopy("caliper");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_NEAR(jawX(again) - face, 90, 1.5);
  EXPECT_TRUE(shows(again, "30.0mm")) << "reopened locked on the same reading; shown: " << [&] {
    std::vector<std::string> all;
    const Json answer = again.command({{"cmd", "tree"}});
    texts(answer["tree"], all);
    std::string s;
    for (auto& t : all) s += t + " | ";
    return s;
  }();
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
