// Work that waits for a bench rebuild: at once outside one, at the end of
// the outermost inside one, in the order given, and dropped when the
// rebuild ends by an exception.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "physics/view/equipment/BenchScene.h"
#include "platform/core/Context.h"

namespace {

using physics::BenchScene;

TEST(BenchSceneRebuild, JobsWaitForTheOutermostRebuildAndRunInOrder) {
  platform::core::Context::current().reset();
  std::string ran;
  BenchScene::whenRebuilt([&] { ran += "a"; });
  EXPECT_EQ(ran, "a") << "no rebuild: at once";
  {
    const BenchScene::Rebuilding outer;
    BenchScene::whenRebuilt([&] { ran += "b"; });
    {
      const BenchScene::Rebuilding inner;
      BenchScene::whenRebuilt([&] { ran += "c"; });
    }
    EXPECT_EQ(ran, "a") << "an inner rebuild's end runs nothing";
    // A job that asks for more while the jobs run is no longer inside a rebuild.
    BenchScene::whenRebuilt([&] { BenchScene::whenRebuilt([&] { ran += "e"; }); ran += "d"; });
  }
  EXPECT_EQ(ran, "abced");
  try {
    const BenchScene::Rebuilding failing;
    BenchScene::whenRebuilt([&] { ran += "x"; });
    throw std::runtime_error("a record that throws");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ran, "abced") << "a rebuild that throws drops its jobs";
  BenchScene::whenRebuilt([&] { ran += "f"; });
  EXPECT_EQ(ran, "abcedf") << "and the next runs at once again";
}

}  // namespace
