// The torsion balance as a user takes it: from the toolbox onto the bench,
// a ball dragged onto its mark stays there while the other falls loose; the
// saved file opens with the balance just built, both balls loose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
// Runs one lab process through placing the balance, dragging a ball and saving, then a second
// process on the saved copy. Both halves find the balls through the same left-to-right sort, so
// index 0 stands for the dragged ball throughout. The mark's place, worked out once from the
// balance's body, is the yardstick for both the held and the fallen check.
constexpr const char* kBalance = "cn.com.mirelo.mech.view::CavendishBalance";
constexpr const char* kBall = "cn.com.mirelo.mech.view::SmallBall";

void shot(LabbenchProcess& lab, const char* name) {
  // Without the variable no screenshot is taken, and the checks run just the same.
  if (const char* dir = std::getenv("LABBENCH_TORSION_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}
// The balance's balls, left first.
std::vector<Json> balls(LabbenchProcess& lab) {
  auto out = labbench::e2e::bodiesOfClass(lab, kBall);
  std::sort(out.begin(), out.end(), [](const Json& a, const Json& b) { return a["x"].get<double>() < b["x"].get<double>(); });
  return out;
}
}  // namespace

TEST(TorsionBalanceE2eTest, ABallDraggedOntoItsMarkStaysThereUntilTheFileIsReopened) {
  LabbenchProcess lab;
  std::string error;
  const char* lang = std::getenv("LABBENCH_TORSION_LANG");
  ASSERT_TRUE(lab.start(lang ? std::vector<std::string>{"--set", std::string("lang=") + lang}
                             : std::vector<std::string>{},
                        &error))
      << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBalance, 900, 700)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 90}});
  const Json b = labbench::e2e::bodyOf(lab, kBalance);
  ASSERT_TRUE(b.is_object());
  auto before = balls(lab);
  ASSERT_EQ(before.size(), 2u);
  // The mark lies 250 left of and 211 below the balance's origin, as y grows downwards.
  const double mx = b["x"].get<double>() - 250, my = b["y"].get<double>() + 211;
  const double x0 = before[0]["x"], y0 = before[0]["y"];
  Json pts = Json::array();
  // 31 points from the ball's own centre (i = 0) to exactly the mark (i = 30); i = 15 is halfway.
  for (int i = 0; i <= 30; ++i) pts.push_back({x0 + (mx - x0) * i / 30, y0 + (my - y0) * i / 30});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 120}});
  auto held = balls(lab);
  ASSERT_EQ(held.size(), 2u);
  EXPECT_NEAR(held[0]["x"].get<double>(), mx, 3) << "snapped onto mark 1";
  EXPECT_NEAR(held[0]["y"].get<double>(), my, 3);
  shot(lab, "torsion_snapped.png");

  const auto copy = lab.saveExperimentCopy("torsion");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 90}});
  auto loose = balls(again);
  ASSERT_EQ(loose.size(), 2u) << "the parts are built again, not saved";
  // The margin of 30 is far beyond the 3 allowed above, so a ball still on its mark fails here. It
  // counts on the balance reopening at the same height.
  EXPECT_GT(loose[0]["y"].get<double>(), my + 30) << "loose, it fell";
  EXPECT_EQ(again.stop(), 0);
}
