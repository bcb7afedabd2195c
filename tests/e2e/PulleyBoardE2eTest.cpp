// A pulley board taken from the toolbox onto a playing bench falls to the
// floor and comes to rest with all of it on the stage: its hanging hook,
// which passes through the walls, lies on the floor beside the board
// instead of swinging below the window's bottom edge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
constexpr const char* kBoard = "cn.com.mirelo.mech.view::PulleyLongBoard";
constexpr const char* kHook = "cn.com.mirelo.mech.view::PLHock";
constexpr double kHookHalf = 15;
}  // namespace

TEST(PulleyBoardE2eTest, AFreshBoardComesToRestWithItsHooksOnTheStage) {
  // Dropped from mid-air, and so low that a new board's hook starts below
  // the floor (the stage is 1536 high).
  for (const double dropY : {700.0, 1336.0}) {
    SCOPED_TRACE(dropY);
    LabbenchProcess lab;
    std::string error;
    ASSERT_TRUE(lab.start({}, &error)) << error;
    const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
    ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBoard, 900, dropY)["ok"].get<bool>());
    lab.command({{"cmd", "frames"}, {"n", 240}});
    const auto hooks = labbench::e2e::bodiesOfClass(lab, kHook);
    ASSERT_EQ(hooks.size(), 2u);
    lab.command({{"cmd", "frames"}, {"n", 30}});
    const auto later = labbench::e2e::bodiesOfClass(lab, kHook);
    ASSERT_EQ(later.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const double x = hooks[i]["x"].get<double>(), y = hooks[i]["y"].get<double>();
      EXPECT_GE(x - kHookHalf, 0);
      EXPECT_LE(x + kHookHalf, 2048);
      EXPECT_LE(y + kHookHalf, H - 100 + 0.5) << "the hook's bottom on the floor's top at most";
      EXPECT_LT(std::hypot(later[i]["x"].get<double>() - x, later[i]["y"].get<double>() - y), 0.5)
          << "at rest";
    }
    const Json board = labbench::e2e::bodyOf(lab, kBoard);
    ASSERT_TRUE(board.is_object());
    EXPECT_NEAR(board["y"].get<double>() + 40, H - 100, 1) << "the board lies on the floor";
    EXPECT_EQ(lab.stop(), 0);
  }
}
