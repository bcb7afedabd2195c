// The history and the store against the real bench after start-up: the
// bench's undo items follow the history, a saved bench comes back equal when
// the experiment is opened, logout and new empty the history.

#include <filesystem>

#include "../startup/StartUpFixture.h"
#include "physics/data/AppStr.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/core/Amf3.h"
#include "platform/mvc/Facade.h"

namespace {

using physics::AppStr;
using physics::ExperimentData;
using platform::core::Value;

class BenchHistoryTest : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    startUp();
    bench = bus().retrieveMediator<physics::BodyMediator>(physics::BodyMediator::NAME);
    proxy = bus().retrieveProxy<physics::PhysicsDataProxy>(physics::PhysicsDataProxy::NAME);
  }
  platform::mvc::Facade& bus() { return platform::mvc::Facade::current(); }
  void addBox(double x) {
    physics::BenchScene::AddOptions options;
    options.footholdGlobalPoint = physics::BenchScene::Point{x, 600};
    options.dragDistance = 10;
    options.isCreateNew = true;
    ASSERT_TRUE(bench->addEquipmentShell("cn.com.mirelo.mech.view::Box", options));
    bench->recordSnapshot();
  }
  std::shared_ptr<physics::BodyMediator> bench;
  std::shared_ptr<physics::PhysicsDataProxy> proxy;
};

TEST_F(BenchHistoryTest, TheBenchsUndoItemsNewAndLogoutReachTheHistory) {
  ASSERT_TRUE(bench && proxy);
  ASSERT_TRUE(bench->undoHistory.canUndo);
  EXPECT_FALSE(bench->undoHistory.canUndo());
  addBox(700);
  EXPECT_TRUE(bench->undoHistory.canUndo());
  bus().sendNotification(AppStr::UNDO_RESTORE_COMMAND, {}, AppStr::UNDO);
  EXPECT_TRUE(bench->undoHistory.canRedo());
  EXPECT_TRUE(bench->view()->equipmentContainer);

  addBox(900);
  const std::string name = ExperimentData::NAME();
  advance(5);
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  EXPECT_TRUE(proxy->undoArray.empty());
  EXPECT_NE(ExperimentData::NAME(), name);

  addBox(700);
  bus().sendNotification(AppStr::LOGIN_OUT);
  EXPECT_TRUE(proxy->undoArray.empty());
}

TEST_F(BenchHistoryTest, ASavedBenchOpensAgainAsTheSameSceneRecord) {
  ASSERT_TRUE(bench && proxy);
  addBox(600);
  addBox(1200);
  const Value saved = bench->getEquipmentShellDataArray();
  ASSERT_GE(saved.size(), 2u);
  Value form = Value::object();
  form["titleString"] = "two boxes";
  bus().sendNotification(AppStr::SAVE_EXPERIMENT_COMMAND, form);
  advance(16);
  auto listed = proxy->getExperimentDataVector(physics::UserData::getInstance()->userid);
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0]);
  // Read back as the codec reads any file (nested record classes that no one
  // registered read anonymous but keep their names for writing).
  EXPECT_EQ(listed[0]->equipmentShellDataArray, *platform::core::amf3::deepCopy(saved));

  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  EXPECT_EQ(bench->getEquipmentShellDataArray().size(), saved.size() - 2);  // the extra records stay
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, listed[0]);
  EXPECT_EQ(bench->getEquipmentShellDataArray(), saved);
  EXPECT_EQ(proxy->undoArray.size(), 2u);
}

}  // namespace
