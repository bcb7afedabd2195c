// The whole lab started in a headless window as the program starts it. The
// equipment pictures are decoded only when first drawn (or later, on a
// thread of low priority), so the first screen must be whole at once, an
// apparatus must show its pictures the frame it is added, and frames on
// which nothing changes draw nothing while a playing world draws each one.

#include <gtest/gtest.h>

#include <memory>

#include "mech/MechEngine.h"
#include "mech/body/Box.h"
#include "mech/util/BodyUtil.h"
#include "physics/HeadlessLabFixture.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/BodyView.h"

namespace {

class StartUpPictureTest : public HeadlessLabFixture {
 protected:
  physics::AssetQueue& queue() {
    return static_cast<physics::RManagerImpl&>(physics::RManager::getInstance()).queue();
  }
  long drawnOf(int frames) {
    long before = app->drawnFrames();
    app.step(frames);
    return app->drawnFrames() - before;
  }
};

// Captures draw the stage as it stands without running a frame, so the
// pictures before and after decoding everything else show the same moment.
TEST_F(StartUpPictureTest, TheFirstScreenIsWholeBeforeTheRestWasDecoded) {
  EXPECT_GT(queue().deferredMade(), 10u) << "the equipment pictures wait to be drawn";
  app.step();
  const auto first = app.capture();
  queue().decodeDeferredNow();
  EXPECT_EQ(queue().deferredDecoded(), queue().deferredMade());
  EXPECT_EQ(app.capture().rgba, first.rgba) << "nothing was missing from the first screen";
}

TEST_F(StartUpPictureTest, AnApparatusShowsItsPicturesTheFrameItIsAdded) {
  app.step();
  const auto before = app.capture();
  auto bench = std::dynamic_pointer_cast<physics::BodyView>(physics::PhysicsBridge::getContainerView());
  ASSERT_TRUE(bench);
  physics::BenchScene::AddOptions o;
  o.footholdGlobalPoint = platform::display::Point{700, 700};
  o.playSound = false;
  o.isCreateNew = true;
  o.sendStats = false;
  ASSERT_TRUE(physics::BenchScene::addEquipmentShell(*bench, "cn.com.mirelo.mech.view.weight::FiftyWeight", o));
  app.step();
  const auto added = app.capture();
  EXPECT_NE(added.rgba, before.rgba) << "the weight shows";
  queue().decodeDeferredNow();
  EXPECT_EQ(app.capture().rgba, added.rgba) << "nothing was missing from the frame it was added";
}

TEST_F(StartUpPictureTest, APausedBenchDrawsNothingAndAPlayingWorldDrawsEveryFrame) {
  app.step(120);  // the splash fades out
  auto& engine = mech::MechEngine::getInstance();
  engine.setPlay(true);
  for (int i = 0; i < 20; ++i) {
    auto box = mech::Box::create(0, 0, 30, 30);
    mech::BodyUtil::addBody(box, 200 + i * 40, physics::AppStr::H() - 300, false);
    box->createMaterialSkin();
  }
  EXPECT_EQ(drawnOf(10), 10) << "falling boxes move every frame";
  engine.setPlay(false);
  drawnOf(3);
  EXPECT_EQ(drawnOf(30), 0) << "a paused bench changes nothing";
  engine.setPlay(true);
  EXPECT_GE(drawnOf(1), 1) << "the world steps again: the clock and the boxes move";
}

}  // namespace
