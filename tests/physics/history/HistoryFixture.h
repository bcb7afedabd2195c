#pragma once
// A fresh program with the experiment store, the seven experiment commands,
// a temporary storage folder, a manual clock and a stand-in bench mediator
// that behaves as the bench does on the bus: it shows what undo, redo and
// opening hand it, empties itself on new and clear, and answers its scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "physics/PhysicsFacade.h"
#include "physics/command/loadExperimentData/IEquipmentShellDataArraySource.h"
#include "physics/data/AppStr.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Mediator.h"
#include "platform/runtime/AppFolders.h"

namespace history_test {

using platform::core::Value;

// One notification as the bench saw it.
struct Seen {
  std::string name;
  bool hasBody = false;
  Value body;
  std::string type;
};

class FakeBench : public platform::mvc::Mediator, public physics::IEquipmentShellDataArraySource {
 public:
  FakeBench() : Mediator("BodyMediator") {}
  std::vector<std::string> listNotificationInterests() const override {
    using physics::AppStr;
    return {AppStr::REDO_UNDO_DATE_UPDATE, AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION,
            AppStr::SEND_STATS, AppStr::NEW_PROJECT_NOTIFICATION, AppStr::CLEAR_PROJECT_NOTIFICATION};
  }
  void handleNotification(const platform::mvc::Notification& note) override {
    using physics::AppStr;
    seen.push_back({note.getName(), note.getBody().hasValue(), note.getBody().value(), note.getType()});
    const std::string& name = note.getName();
    auto proxy = facade().retrieveProxy<physics::PhysicsDataProxy>(physics::PhysicsDataProxy::NAME);
    if (name == AppStr::REDO_UNDO_DATE_UPDATE && note.hasType()) {
      scene = note.getBody().hasValue() ? note.getBody().value() : Value::array();
    } else if (name == AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION) {
      scene = note.getBody().value();
    } else if (name == AppStr::NEW_PROJECT_NOTIFICATION || name == AppStr::CLEAR_PROJECT_NOTIFICATION) {
      proxy->disposeRestoreArrayAndUndoArray();
      if (name == AppStr::NEW_PROJECT_NOTIFICATION)
        physics::ExperimentData::setNAME(physics::ExperimentData::newName());
      scene = Value::array();
    }
  }
  Value getEquipmentShellDataArray() const override { return scene; }

  int count(const std::string& name) const {
    int n = 0;
    for (const Seen& s : seen) n += s.name == name;
    return n;
  }

  Value scene = Value::array();
  std::vector<Seen> seen;
};

class HistoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& ctx = platform::core::Context::current();
    ctx.reset();
    clock = std::make_shared<platform::core::ManualClock>(1.4258e12);  // March 2015
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    storage = std::filesystem::path(::testing::TempDir()) /
              ("history_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(storage);
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(app ? app : "", storage.string()));
    physics::UserData::setInstance(physics::UserData::guest());
    auto& bus = physics::PhysicsFacade::getInstance();
    proxy = std::make_shared<physics::PhysicsDataProxy>();
    proxy->onSaveFailed = [this](const std::string& reason) { saveFailures.push_back(reason); };
    bus.registerProxy(proxy);
    bench = std::make_shared<FakeBench>();
    bus.registerMediator(bench);
  }
  void TearDown() override { platform::core::Context::current().reset(); }

  platform::mvc::Facade& bus() { return platform::mvc::Facade::current(); }

 public:
  // A scene of one record that tells the states apart.
  static Value scene(int n) {
    Value record = Value::object();
    record["classType"] = "cn.com.mirelo.mech.view::Box";
    record["x"] = n;
    record["y"] = 2.5 * n;
    return Value::array({record});
  }

 protected:
  // The bench changes to `state` and records it, as a touch end does.
  void recordScene(const Value& state) {
    bench->scene = state;
    bus().sendNotification(physics::AppStr::UNDO_RESTORE_COMMAND, state, physics::AppStr::SAVE_RESTORE_UNDO);
  }
  void undo() { bus().sendNotification(physics::AppStr::UNDO_RESTORE_COMMAND, {}, physics::AppStr::UNDO); }
  void redo() { bus().sendNotification(physics::AppStr::UNDO_RESTORE_COMMAND, {}, physics::AppStr::RESTORE); }
  // The clock moves on by `ms`; the saves handed to the disk meanwhile are
  // written and their outcomes told, as the frames that follow would.
  void runTimers(double ms) {
    clock->advance(ms);
    timers->update();
    proxy->settleWrites();
  }
  std::filesystem::path userFolder() const { return storage / "0"; }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::filesystem::path storage;
  std::shared_ptr<physics::PhysicsDataProxy> proxy;
  std::shared_ptr<FakeBench> bench;
  std::vector<std::string> saveFailures;
};

}  // namespace history_test
