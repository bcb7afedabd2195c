/*
 * Sends gestures into a real bench and keeps what comes out of it. A tap or drag is split into
 * single phases, each of which is queued and processed at the manual clock's time, travels through
 * the display list to the shells, and may end as a notification stored by Recorder. Gadget stands
 * at the other end of that path: its hooks answer from public fields that a test sets, and it logs
 * calls made to it. SetUp must run before anything is placed, since the shells go into the
 * container of the bench it creates.
 */
#pragma once
// A bench on a stage for the bench tests: a fresh program, a manual clock,
// the under-level layer with the bench in it, the mechanics module's
// full-stage touch surface at index 0 of the equipment container, touches
// through the stage's touch processor, and a recorder of the bench's
// notifications. `Gadget` is an apparatus whose optional members each test
// switches on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "experimentalApparatus/EABase.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/interfaces/IBenchHooks.h"
#include "physics/interfaces/INumericalApparatus.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/mvc/Mediator.h"

namespace bench_test {

using platform::core::Value;
using platform::display::Rectangle;
using platform::display::TouchPhase;

// An optional left unset tells the bench that this apparatus lacks the member, which is different
// from a member that is false or zero. The log holds its entries in order of arrival, so a test
// can check which hook ran first.
class Gadget : public experimentalApparatus::EABase,
               public physics::IBenchHooks,
               public physics::INumericalApparatus {
 public:
  // A w × h apparatus of the unqualified class `name`.
  static std::shared_ptr<Gadget> make(const std::string& name = "Gadget", double w = 100, double h = 100) {
    // The constructor is private, which puts it out of reach of make_shared.
    auto g = std::shared_ptr<Gadget>(new Gadget());
    g->name_ = name;
    g->addChild(platform::display::Quad::create(w, h));
    return g;
  }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::" + name_; }

  Value getData() override {
    Value r = EABase::getData();
    r["own"] = own;
    // Written only when a test has set it, so that otherwise the key is absent from the record.
    if (!extra.isUndefined()) r["extra"] = extra;
    // Overwrites the position with -1 and -2, so a test can see whether the bench uses the
    // apparatus's own x and y or puts others in their place.
    if (writesXY) {
      r["x"] = -1;
      r["y"] = -2;
    }
    return r;
  }
  // Restores only the "own" entry and does not call the base class, so nothing else in the record
  // reaches the gadget this way.
  void setData(const Value& record) override {
    own = record["own"].toString();
    log.push_back("setData");
  }
  void setDataBeforeAddToStage(const Value& record) override { log.push_back("before"); }
  void dragIng() override { log.push_back("dragIng"); }
  void onMoveWithOffset(double dx, double dy) override { offsets.push_back({dx, dy}); }

  std::optional<Value> numerical() const override { return list; }
  void setNumerical(const Value& l) override { list = l; }
  std::optional<Rectangle> dragrect() const override { return rect; }
  std::optional<Rectangle> dragBound() const override { return bound; }
  std::optional<std::string> classTypeId() const override { return typeId; }
  std::optional<int> handType() const override { return hand; }
  std::optional<bool> isWrie() const override { return wire; }

  bool checkCannotDragFun() override { return cannotDragFun; }
  bool bindEquipment() override { return binds; }
  void deassignData(const Value& values) override { assigned = values; }
  void update_res() override { log.push_back("update_res"); }

  std::string own = "mine";
  bool writesXY = false, cannotDragFun = false, binds = false;
  std::optional<Value> list;
  std::optional<Rectangle> rect, bound;
  std::optional<std::string> typeId;
  std::optional<int> hand;
  std::optional<bool> wire;
  // Both start undefined: assigned until deassignData is called, extra until a test fills it.
  Value assigned, extra;
  std::vector<std::string> log;
  std::vector<std::pair<double, double>> offsets;

 private:
  Gadget() = default;
  std::string name_;
};

// Notes every notification the bench and its shells send.
class Recorder : public platform::mvc::Mediator {
 public:
  Recorder() : Mediator("benchRecorder") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::UNDO_RESTORE_COMMAND, physics::AppStr::SHOW_PROPERTYSET,
            physics::AppStr::SHOW_COMMON_PROPERTYSET};
  }
  // The four lists grow together, so one index describes the same notification in each of them.
  void handleNotification(const platform::mvc::Notification& n) override {
    names.push_back(n.getName());
    types.push_back(n.getType());
    bodies.push_back(n.getBody().value());
    shells.push_back(n.getBody().object<physics::EquipmentShell>());
  }
  std::size_t count(const std::string& name) const {
    return std::size_t(std::count(names.begin(), names.end(), name));
  }
  std::vector<std::string> names, types;
  std::vector<Value> bodies;
  std::vector<std::shared_ptr<physics::EquipmentShell>> shells;
};

// Some tests call SetUp and TearDown again for each case of a loop, so both have to bear repeated
// calls. TearDown can then run twice in a row, which works because resetting an empty pointer does
// nothing.
class BenchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& ctx = platform::core::Context::current();
    ctx.reset();
    clock = std::make_shared<platform::core::ManualClock>();
    // The manual clock goes in right after the reset and ahead of the stage and the bench, so
    // nothing built below can pick up another clock.
    ctx.put<platform::core::Clock>(clock);
    stage = platform::display::Stage::create(2048, physics::AppStr::H());
    layer = platform::display::Sprite::create();
    stage->addChild(layer);
    bench = physics::BodyView::create(layer);
    layer->addChild(bench);
    surface = platform::display::Quad::create(2048, physics::AppStr::H());
    // Alpha 0 hides the surface but leaves it touchable, so it still receives the touches that no
    // shell takes.
    surface->setAlpha(0);
    bench->equipmentContainer->addChildAt(surface, 0);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
    recorder = std::make_shared<Recorder>();
    physics::PhysicsFacade::getInstance().registerMediator(recorder);
  }
  void TearDown() override {
    // The processor was built on a reference to the stage, so it goes first. The context is reset
    // last, after the bench and the stage have been let go.
    touches.reset();
    bench.reset();
    stage.reset();
    platform::core::Context::current().reset();
  }

  // Wraps the apparatus in a shell at (x, y) on top of the bench, as the add routine does.
  std::shared_ptr<physics::EquipmentShell> place(const std::shared_ptr<Gadget>& g, double x = 0,
                                                 double y = 0) {
    // The links run both ways, from the shell to its component and from the gadget to its shell
    // and container, and all of them are set before the shell joins the container.
    auto shell = physics::EquipmentShell::create();
    g->container = bench->equipmentContainer;
    shell->setComponent(g);
    g->realer = shell;
    shell->addChild(g);
    shell->setX(x);
    shell->setY(y);
    bench->equipmentContainer->addChild(shell);
    return shell;
  }
  // Processing follows each enqueue at once, so no two phases share a pass. The clock does not
  // move by itself; a test that depends on the time between taps must advance it.
  void touch(TouchPhase phase, double x, double y, int id = 1) {
    touches->enqueue(id, phase, x, y);
    touches->process(clock->now());
  }
  // Needs at least one point, since front and back of an empty vector are undefined. Points (0, 0)
  // and (50, 0) give Began at 0, Moved to 50 and Ended at 50; a single point amounts to a tap.
  void drag(std::vector<std::pair<double, double>> points) {
    touch(TouchPhase::Began, points.front().first, points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i)
      touch(TouchPhase::Moved, points[i].first, points[i].second);
    touch(TouchPhase::Ended, points.back().first, points.back().second);
  }
  void tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
  }
  // The unqualified class names of the shells, bottom first.
  std::vector<std::string> stack() const {
    std::vector<std::string> names;
    // The component is dereferenced unchecked, so every shell on the bench must have been given
    // one.
    for (auto& s : bench->getEquipmentShellArray())
      names.push_back(physics::BodyView::unqualifiedClassName(*s->component()));
    return names;
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<platform::display::Sprite> layer;
  std::shared_ptr<physics::BodyView> bench;
  std::shared_ptr<platform::display::Quad> surface;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::shared_ptr<Recorder> recorder;
};

}  // namespace bench_test
