// The program started without its application folder (the binary copied
// elsewhere): no pictures, atlases, sounds or settings. Every apparatus of the
// catalogue must still be built and run without a crash; what is
// missing is logged and its pictures stay blank.

#include <filesystem>

#include "StartUpFixture.h"
#include "mech/model/MechStr.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/AppFolders.h"
#include "support/TempDir.h"

namespace {

class WithoutAppFolderTest : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    // A folder that holds nothing, as beside a copied binary.
    platform::runtime::AppFolders::instance().init((empty.path() / "app").string(), storageDir.string());
  }
  test_support::TempDir empty;
};

TEST_F(WithoutAppFolderTest, EveryApparatusIsBuiltAndRunWithoutItsPictures) {
  startUp();
  auto& bus = platform::mvc::Facade::current();
  auto bench = bus.retrieveMediator<physics::BodyMediator>(physics::BodyMediator::NAME);
  ASSERT_TRUE(bench);
  int listed = 0;
  const int placed = addEveryCatalogueItem(*bench, &listed, [&] { advance(16); });
  ASSERT_GT(listed, 50) << "the catalogue is built in";
  EXPECT_GT(placed, 50);
  bus.sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, platform::core::Value(true));
  for (int frame = 0; frame < 60; ++frame) advance(16);
  bus.sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, platform::core::Value(false));
  advance(16);
}

}  // namespace
