#pragma once
// The world fixture with the pieces the tools need around them: a stand-in
// for the bench's "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL" (wrap in a shell on top
// of the equipment container, place, init) and touches injected through the
// stage's touch processor.

#include <memory>
#include <utility>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/body/Box.h"
#include "mech/world/WorldFixture.h"
#include "physics/PhysicsFacade.h"
#include "physics/model/vo/AddEquipmentVO.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/display/TouchProcessor.h"
#include "platform/mvc/Mediator.h"

namespace mechtest {

// Puts an item on the bench as the bench does: a new shell on top, the
// item placed at the request's point, then its init().
class BenchDouble : public platform::mvc::Mediator {
 public:
  BenchDouble() : Mediator("benchDouble") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    auto vo = n.getBody().object<physics::AddEquipmentVO>();
    if (!vo || !vo->instance) return;
    put(vo->instance, vo->footholdGlobalPoint ? vo->footholdGlobalPoint->x : 0,
        vo->footholdGlobalPoint ? vo->footholdGlobalPoint->y : 0);
  }
  static void put(const std::shared_ptr<platform::display::DisplayObject>& item, double x, double y) {
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(item);
    shell->addChild(item);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    item->setX(x);
    item->setY(y);
    if (auto mech = std::dynamic_pointer_cast<mech::MechanicsBase>(item)) mech->init();
    added.push_back(item);
  }
  static inline std::vector<std::shared_ptr<platform::display::DisplayObject>> added;
};

class ToolFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    BenchDouble::added.clear();
    physics::PhysicsFacade::getInstance().registerMediator(std::make_shared<BenchDouble>());
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    touches.reset();
    BenchDouble::added.clear();
    WorldFixture::TearDown();
  }
  mech::MechTouchManager& tm() { return mech::MechTouchManager::getInstance(); }
  void tool(const std::string& name, const std::string& type = {}) {
    physics::PhysicsFacade::getInstance().sendNotification("changeToolStatus", name, type);
  }
  void touch(int id, platform::display::TouchPhase phase, double x, double y) {
    touches->enqueue(id, phase, x, y);
    now += 16;
    touches->process(now);
  }
  // Began at the first point, moved through the others, ended at the last.
  void drag(const std::vector<std::pair<double, double>>& points, int id = 1) {
    using platform::display::TouchPhase;
    touch(id, TouchPhase::Began, points.front().first, points.front().second);
    for (size_t i = 1; i < points.size(); ++i)
      touch(id, TouchPhase::Moved, points[i].first, points[i].second);
    touch(id, TouchPhase::Ended, points.back().first, points.back().second);
  }
  void tap(double x, double y, int id = 1) { drag({{x, y}}, id); }
  // A selectable dynamic box on the bench, centred at (x, y).
  std::shared_ptr<mech::MechanicsBase> benchBox(double x, double y, double w = 100, double h = 100,
                                                bool selectable = true) {
    auto box = mech::Box::create(0, 0, w, h);
    BenchDouble::put(box, x, y);
    box->setCanSelect(selectable);
    return box;
  }

  std::unique_ptr<platform::display::TouchProcessor> touches;
  double now = 1000;
};

}  // namespace mechtest
