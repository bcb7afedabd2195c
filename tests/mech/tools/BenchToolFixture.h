#pragma once
// The real bench with the touch tools on it: touches go through the stage
// to the active tool and then to the bench, which records an undo snapshot
// at every touch end and takes deleted apparatus off. The snapshots are
// kept, so a test can rebuild the bench from any of them.

#include <memory>
#include <utility>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/world/BenchWorld.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"

namespace mechtest {

// Keeps the body of every "UNDO_RESTORE_COMMAND" that records a snapshot.
class SnapshotLog : public platform::mvc::Mediator {
 public:
  SnapshotLog() : Mediator("snapshotLog") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::UNDO_RESTORE_COMMAND};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    if (n.getType() == physics::AppStr::SAVE_RESTORE_UNDO) snapshots.push_back(n.getBody().value());
  }
  std::vector<platform::core::Value> snapshots;
};

class BenchToolFixture : public BenchWorld {
 protected:
  void SetUp() override {
    BenchWorld::SetUp();
    log = std::make_shared<SnapshotLog>();
    physics::PhysicsFacade::getInstance().registerMediator(log);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
    // The program's bench hears touches on the root's under-level layer,
    // after the tools; here the stage stands for that layer.
    std::weak_ptr<physics::BodyView> view = bench;
    stage->addEventListener(platform::display::TouchEvent::TOUCH, [view](platform::display::Event& e) {
      auto b = view.lock();
      if (auto* t = dynamic_cast<platform::display::TouchEvent*>(&e); b && t) b->thisTouch(*t);
    });
  }
  void TearDown() override {
    touches.reset();
    BenchWorld::TearDown();
  }
  void tool(const std::string& name) { send("changeToolStatus", name); }
  void touch(int id, platform::display::TouchPhase phase, double x, double y) {
    touches->enqueue(id, phase, x, y);
    now += 16;
    touches->process(now);
  }
  // Began at the first point, moved through the others, ended at the last.
  void stroke(const std::vector<std::pair<double, double>>& points, int id = 1) {
    using platform::display::TouchPhase;
    touch(id, TouchPhase::Began, points.front().first, points.front().second);
    for (size_t i = 1; i < points.size(); ++i)
      touch(id, TouchPhase::Moved, points[i].first, points[i].second);
    touch(id, TouchPhase::Ended, points.back().first, points.back().second);
  }
  // The mechanics items on the bench, bottom first.
  std::vector<std::shared_ptr<mech::MechanicsBase>> items() const {
    std::vector<std::shared_ptr<mech::MechanicsBase>> out;
    for (auto& a : apparatus())
      if (auto m = std::dynamic_pointer_cast<mech::MechanicsBase>(a)) out.push_back(m);
    return out;
  }
  // Rebuilds the bench from a snapshot, as undo and opening a file do.
  void restore(const platform::core::Value& snapshot) {
    physics::BenchScene::updateEquipmentContainer(*bench, snapshot);
  }

  std::shared_ptr<SnapshotLog> log;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  double now = 1000;
};

}  // namespace mechtest
