// The scene snapshot: apparatus records bottom first, then the extra
// scene-data providers' records; and the automation command `scene` that
// answers it as JSON.

#include <gtest/gtest.h>

#include <cmath>

#include "interfaces/IExtraData.h"
#include "physics/PhysicsBridge.h"
#include "physics/automation/SceneHandler.h"
#include "physics/bench/BenchFixture.h"

namespace bench_test {
namespace {

// Supplies a record without any apparatus behind it. These tests read provider records and never
// restore them, so setData is empty.
struct WorldRecord : interfaces::IExtraData {
  Value getData() override {
    Value r = Value::object();
    r["classType"] = "cn.com.mirelo.test::WorldRecord";
    return r;
  }
  void setData(const Value&) override {}
};

class SceneSnapshotTest : public BenchFixture {};

// The provider's record has no fixed index: it is at 0 while no shell is saveable and at 2 once
// two are. Code that reads a snapshot has to go by classType.
TEST_F(SceneSnapshotTest, ExtraRecordsFollowEveryApparatus) {
  physics::PhysicsBridge::registerExtraSaveDataObj<WorldRecord>();
  auto helper = Gadget::make("Helper");
  helper->setAllowSaveData(false);
  place(helper);
  Value alone = bench->getEquipmentShellDataArray();
  ASSERT_EQ(alone.size(), 1u) << "no saveable shells: the extra records alone";
  EXPECT_EQ(alone[0]["classType"].toString(), "cn.com.mirelo.test::WorldRecord");

  place(Gadget::make("A"), 5, 6);
  place(Gadget::make("B"));
  Value snapshot = bench->getEquipmentShellDataArray();
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0]["classType"].toString(), "cn.com.mirelo.test::A");
  EXPECT_EQ(snapshot[1]["classType"].toString(), "cn.com.mirelo.test::B");
  EXPECT_EQ(snapshot[2]["classType"].toString(), "cn.com.mirelo.test::WorldRecord");
}

// Before a bench is set the answer is an empty array, so a client can iterate over it without a
// null check.
TEST_F(SceneSnapshotTest, SceneCommandAnswersTheBenchAsJson) {
  EXPECT_EQ(physics::automation::SceneHandler::describe(), nlohmann::json::array()) << "no bench yet";
  physics::PhysicsBridge::setBench(bench, bench->equipmentContainer);
  auto g = Gadget::make("A");
  g->extra = Value::object();
  // JSON has no byte type, so bytes travel as base64: the two bytes of "hi" become three
  // characters and one padding sign, "aGk=".
  g->extra["bytes"] = Value::bytes({'h', 'i'});
  // JSON numbers cannot express NaN either; it has to arrive as the text "NaN".
  g->extra["reading"] = std::nan("");
  place(g, 12, 34);
  auto scene = physics::automation::SceneHandler::describe();
  ASSERT_TRUE(scene.is_array());
  // One record also means that no provider registered by another test is still active here.
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_EQ(scene[0]["classType"], "cn.com.mirelo.test::A");
  EXPECT_EQ(scene[0]["x"], 12);
  EXPECT_EQ(scene[0]["extra"]["bytes"], "aGk=");
  EXPECT_EQ(scene[0]["extra"]["reading"], "NaN");

  platform::runtime::automation::AutomationServer server;
  physics::automation::SceneHandler::install(server);
  // Checks that the command is registered under its name; the handler is not run through the
  // server.
  EXPECT_TRUE(server.hasHandler("scene"));
}

}  // namespace
}  // namespace bench_test
