// The pulley block as a user takes it: from the toolbox onto the bench, a
// hooked weight carried up onto its load hook; the rope draws the pull end
// in to the wheel and the counterweight settles at load / 2 + 5 g; the
// free end pulled down lifts the lower block half as far; the saved file
// opens with the same block.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;
using labbench::e2e::addApparatus;
using labbench::e2e::bodyOf;

namespace {
constexpr const char* kBlock = "cn.com.mirelo.mech.view.pulley::PullComp";
constexpr const char* kPullHook = "cn.com.mirelo.mech.view.pulley::LaHook";
constexpr const char* kLoadHook = "cn.com.mirelo.mech.view.pulley::WuHook";
constexpr const char* kCounterweight = "cn.com.mirelo.mech.view::Box";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

}  // namespace

TEST(PulleyBlockE2eTest, AWeightOnTheBlockIsLiftedHalfThePullAndTheFileKeepsTheBlock) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(addApparatus(lab, kBlock, 900, 150)["ok"].get<bool>());
  ASSERT_TRUE(addApparatus(lab, kWeight, 1300, 1000)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 30}});

  const Json wu = bodyOf(lab, kLoadHook), w = bodyOf(lab, kWeight), top = bodyOf(lab, kWeightHook);
  ASSERT_TRUE(wu.is_object() && w.is_object() && top.is_object());
  const double wx = w["x"], wy = w["y"];
  const double tx = wu["x"].get<double>() - (top["x"].get<double>() - wx);
  const double ty = wu["y"].get<double>() + 12 - (top["y"].get<double>() - wy);
  Json pts = Json::array();
  for (int i = 0; i <= 30; ++i) pts.push_back({wx + (tx - wx) * i / 30, wy + (ty + 120 - wy) * i / 30});
  for (int i = 1; i <= 20; ++i) pts.push_back({tx, ty + 120 - 120.0 * i / 20});
  for (int i = 0; i < 20; ++i) pts.push_back({tx, ty});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 200}});
  // 50 g on two strands: 25 g more than the pull hook's 5 g.
  EXPECT_NEAR(bodyOf(lab, kCounterweight)["mass"].get<double>(), 30, 1e-6);
  EXPECT_NEAR(bodyOf(lab, kWeight)["x"].get<double>(), 900, 10) << "hanging under the block";

  // The free end pulled 120 px down and held: the load rises 60 px.
  const Json g1 = bodyOf(lab, kPullHook);
  const double loadY = bodyOf(lab, kLoadHook)["y"];
  const double hx = g1["x"], hy = g1["y"];
  auto touch = [&](const char* phase, double y) {
    lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", hx}, {"y", y}});
    lab.command({{"cmd", "frames"}, {"n", 1}});
  };
  touch("began", hy);
  for (int i = 1; i <= 24; ++i) touch("moved", hy + 5 * i);
  lab.command({{"cmd", "frames"}, {"n", 120}});
  const double pulled = bodyOf(lab, kPullHook)["y"].get<double>() - hy;
  EXPECT_GT(pulled, 100);
  EXPECT_NEAR(loadY - bodyOf(lab, kLoadHook)["y"].get<double>(), pulled / 2, 3);
  touch("ended", hy + 120);

  const auto copy = lab.saveExperimentCopy("pulleyblock");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 60}});
  const Json scene = again.command({{"cmd", "scene"}});
  EXPECT_NE(scene.dump().find(kBlock), std::string::npos);
  EXPECT_TRUE(bodyOf(again, kPullHook).is_object());
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
