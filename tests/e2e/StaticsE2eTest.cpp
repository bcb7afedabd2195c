// Weights, the lever and the balance as a user takes them: the weight box,
// the lever and the balance from the toolbox onto the bench, a weight
// lifted out of the box with the tweezers and laid on the bench; the saved
// file opens with the weight still out and the other apparatus there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;
using labbench::e2e::bodyOf;

namespace {
constexpr const char* kBox = "cn.com.mirelo.mech.view.weight::WeightBox";
constexpr const char* kFifty = "cn.com.mirelo.mech.view.weight::FiftyWeight";
constexpr const char* kLever = "cn.com.mirelo.mech.view.leverRule::LeverRule";
constexpr const char* kBalance = "cn.com.mirelo.mech.view::Balance";

// Dropped from the toolbox at (x, y), as a drag does.
Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return lab.command({{"cmd", "notify"},
                      {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                      {"body",
                       {{"definitionName", cls},
                        {"footholdGlobalPoint", {{"x", x}, {"y", y}}},
                        {"dragDistance", 100},
                        {"isCreateNew", true}}}});
}
void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_STATICS_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}
}  // namespace

TEST(StaticsE2eTest, AWeightTakenOutOfTheBoxStaysOutInTheSavedFile) {
  LabbenchProcess lab;
  std::string error;
  const char* lang = std::getenv("LABBENCH_STATICS_LANG");
  ASSERT_TRUE(lab.start(lang ? std::vector<std::string>{"--set", std::string("lang=") + lang}
                             : std::vector<std::string>{},
                        &error))
      << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kBox, 300, 1340)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kLever, 760, 900)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kBalance, 1300, 1160)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 90}});
  shot(lab, "statics_new.png");

  const Json w = bodyOf(lab, kFifty);
  ASSERT_TRUE(w.is_object());
  const double wx = w["x"], wy = w["y"];
  Json pts = Json::array();
  for (int i = 0; i <= 30; ++i) pts.push_back({wx + (620 - wx) * i / 30, wy + (1300 - wy) * i / 30});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 120}});
  const Json out = bodyOf(lab, kFifty);
  EXPECT_NEAR(out["x"].get<double>(), 620, 60) << "lifted out and laid on the bench";
  shot(lab, "statics_weight_out.png");

  const auto copy = lab.saveExperimentCopy("statics");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 60}});
  const Json back = bodyOf(again, kFifty);
  ASSERT_TRUE(back.is_object());
  EXPECT_NEAR(back["x"].get<double>(), out["x"].get<double>(), 5) << "still out after reopening";
  const std::string scene = again.command({{"cmd", "scene"}}).dump();
  EXPECT_NE(scene.find(kLever), std::string::npos);
  EXPECT_NE(scene.find(kBalance), std::string::npos);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
