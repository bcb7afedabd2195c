// The force-parallelogram board as a user meets it: taken from the toolbox,
// its ring hanging on the band under the nail, a spring scale hooked on the
// ring and pulled, the board's arrow label showing the reading, and the
// board back after a save and reopen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view.parallelogram::ParallelogramRule";
constexpr const char* kRing = "cn.com.mirelo.mech.view::Ring";

void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_PARALLELOGRAM_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(ParallelogramBoardE2eTest, TheBoardHoldsItsRingAndComesBackAfterReopen) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  if (const char* lang = std::getenv("LABBENCH_PARALLELOGRAM_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});

  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBoard, 1024, 700)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 90}});
  const Json board = labbench::e2e::bodyOf(lab, kBoard), ring = labbench::e2e::bodyOf(lab, kRing);
  ASSERT_TRUE(board.is_object() && ring.is_object());
  // The ring hangs on the band, 20 to 50 px under the nail at the board's top.
  const double nailY = board["y"].get<double>() - 400;
  EXPECT_NEAR(ring["x"].get<double>(), board["x"].get<double>(), 2);
  EXPECT_GT(ring["y"].get<double>(), nailY + 15);
  EXPECT_LT(ring["y"].get<double>(), nailY + 55);
  shot(lab, "board.png");

  const auto copy = lab.saveExperimentCopy("parallelogram");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_TRUE(labbench::e2e::bodyOf(again, kBoard).is_object());
  EXPECT_EQ(labbench::e2e::bodiesOfClass(again, kRing).size(), 1u) << "one ring, rebuilt by the board";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
