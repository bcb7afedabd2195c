#include <gtest/gtest.h>

#include <fstream>

#include "StartUpFixture.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/VersionData.h"
#include "physics/utils/ClassRegister.h"
#include "platform/mvc/Mediator.h"

using namespace physics;

class GpuMainStartUp : public StartUpFixture {};

namespace {
// Hears "START_UP" after its command has run, as a mediator would.
struct StartUpProbe : platform::mvc::Mediator {
  explicit StartUpProbe(std::weak_ptr<GpuMain> root) : Mediator("StartUpProbe"), root(std::move(root)) {}
  std::vector<std::string> listNotificationInterests() const override { return {AppStr::START_UP}; }
  void handleNotification(const platform::mvc::Notification& note) override {
    ++sends;
    auto main = root.lock();
    bodyIsRoot = main && note.getBody().object<GpuMain>() == main;
    layersOffStage = main && !main->underLevelContainer->stage() && !main->topLevelContainer->stage();
    benchDuringStartUp = PhysicsFacade::getInstance().hasMediator("BodyMediator");
  }
  std::weak_ptr<GpuMain> root;
  int sends = 0;
  bool bodyIsRoot = false, layersOffStage = false, benchDuringStartUp = false;
};
}  // namespace

TEST(GpuMainTiles, A256PictureOnAStageOf1536Lays8By6TilesEvery254) {
  auto tiles = GpuMain::tilePositions(256, 256, 1536);
  ASSERT_EQ(tiles.size(), 8u * 6u);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 6; ++j) {
      auto p = tiles[i * 6 + j];  // column by column
      EXPECT_EQ(p.x, i * 254.0);
      EXPECT_EQ(p.y, j * 254.0);
    }
  // Rows follow the stage height (truncated H of a wide window).
  EXPECT_EQ(GpuMain::tilePositions(256, 256, 1024).size(), 8u * 4u);
  EXPECT_TRUE(GpuMain::tilePositions(0, 256, 1536).empty());
}

TEST_F(GpuMainStartUp, StartUpIsSentOnceWithTheRootBeforeTheLayersAreOnTheStage) {
  gpuMain = GpuMain::create(RManager::getInstance());
  stage->addChild(gpuMain);
  auto probe = std::make_shared<StartUpProbe>(gpuMain);
  PhysicsFacade::getInstance().registerMediator(probe);
  int done = 0;
  gpuMain->setStartUpDone([&] {
    ++done;
    EXPECT_EQ(probe->sends, 1);  // told only after the send returned
  });
  EXPECT_TRUE(gpuMain->underLevelContainer->getChildIndex(gpuMain->contentContainer.get()) < 0);

  for (int frame = 0; frame < 2000 && !gpuMain->initialised(); ++frame) advance(16);
  ASSERT_TRUE(gpuMain->initialised());
  EXPECT_EQ(probe->sends, 1);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(probe->bodyIsRoot);
  EXPECT_TRUE(probe->layersOffStage);
  EXPECT_TRUE(probe->benchDuringStartUp);
  EXPECT_EQ(PhysicsFacade::getInstance().gpuMain.lock(), gpuMain);
  EXPECT_FALSE(gpuMain->JVX_elec);  // a mechanics build has no circuit core
  EXPECT_FALSE(gpuMain->JVX_static_elec);
  EXPECT_FALSE(gpuMain->JVX_mag_field);

  // Bottom to top: the tiles, the under-level layer, the top-level layer.
  const int n = gpuMain->numChildren();
  ASSERT_EQ(gpuMain->backgroundTiles().size(), 48u);
  EXPECT_EQ(n, 48 + 2);
  EXPECT_EQ(gpuMain->getChildAt(n - 2), gpuMain->underLevelContainer);
  EXPECT_EQ(gpuMain->getChildAt(n - 1), gpuMain->topLevelContainer);
  EXPECT_FALSE(gpuMain->backgroundTiles()[0]->touchable());
  EXPECT_EQ(gpuMain->backgroundTiles()[47]->x(), 7 * 254.0);
  EXPECT_EQ(gpuMain->backgroundTiles()[47]->y(), 5 * 254.0);
  EXPECT_EQ(gpuMain->underLevelContainer->getChildAt(0), gpuMain->contentContainer);
  EXPECT_EQ(gpuMain->underLevelContainer->getChildAt(1), gpuMain->headerViewContainer);

  // A second completion (or init) changes nothing.
  gpuMain->init();
  EXPECT_EQ(probe->sends, 1);
  EXPECT_EQ(gpuMain->numChildren(), n);
}

TEST_F(GpuMainStartUp, ElectricityCategoryFindsNoMagneticCoreAndStillStarts) {
  std::string path = ::testing::TempDir() + "/version6.xml";
  std::ofstream(path) << "<root><cateid>6</cateid></root>";
  VersionData::getInstance().readFrom(path);
  ASSERT_EQ(VersionData::getInstance().cateid(), "6");
  startUp();
  EXPECT_FALSE(ClassRegister::getInstance().has(ClassRole::Core, GpuMain::kMagCoreClass));
  EXPECT_EQ(ClassRegister::getInstance().create<void>(ClassRole::Core, GpuMain::kMagCoreClass), nullptr);
  EXPECT_EQ(gpuMain->numChildren(), 48 + 2);
  // The circuit core runs from the root's own frames.
  ASSERT_TRUE(gpuMain->JVX_elec);
  const int frames = gpuMain->JVX_elec->timeInd();
  stage->advanceTime(16);
  stage->advanceTime(16);
  EXPECT_EQ(gpuMain->JVX_elec->timeInd(), frames + 2);
  EXPECT_TRUE(gpuMain->JVX_static_elec);
  EXPECT_TRUE(gpuMain->JVX_mag_field);
}

// A root made before the preload completes may outlive the resource manager
// (a context reset takes the manager first): letting go of it then touches
// nothing that is gone, and a manager made later never reaches it.
TEST_F(GpuMainStartUp, ARootThatOutlivesTheResourceManagerLetsGoSafely) {
  gpuMain = GpuMain::create(RManager::getInstance());
  stage->addChild(gpuMain);
  std::weak_ptr<GpuMain> root = gpuMain;
  platform::core::Context::current().reset();
  stage->removeChildren();
  gpuMain.reset();
  EXPECT_TRUE(root.expired());
}
