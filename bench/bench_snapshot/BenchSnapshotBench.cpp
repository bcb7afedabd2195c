// The bench's cost per touch: the scene snapshot taken at every touch end
// (records of every shell with a preset list and a dozen keys each) and a
// whole tap on a base (pick, tier pass, snapshot, notification), for
// benches of 50 and 500 apparatus.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace {

using platform::core::Value;

class Item : public experimentalApparatus::EABase {
 public:
  static std::shared_ptr<Item> create(std::string name) {
    auto item = std::shared_ptr<Item>(new Item());
    item->name_ = std::move(name);
    item->addChild(platform::display::Quad::create(60, 40));
    item->list_ = Value::array();
    for (int i = 0; i < 4; ++i) {
      Value entry = Value::object();
      entry["label"] = "R" + std::to_string(i);
      entry["data"] = Value::array({Value(1.0 * i), Value(2.0 * i)});
      item->list_.push(entry);
    }
    item->list_.push(Value(0));
    return item;
  }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.bench::" + name_; }
  Value getData() override {
    Value r = EABase::getData();
    for (int k = 0; k < 12; ++k) r["key" + std::to_string(k)] = 0.5 * k;
    return r;
  }
  std::optional<Value> numerical() const override { return list_; }

 private:
  Item() = default;
  std::string name_;
  Value list_;
};

struct Bench {
  explicit Bench(int n) {
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create();
    view = physics::BodyView::create(stage);
    stage->addChild(view);
    const char* names[] = {"Plate", "ZDTable", "Item", "ZPaoMo", "Other"};
    for (int i = 0; i < n; ++i) {
      auto item = Item::create(names[i % 5]);
      auto shell = physics::EquipmentShell::create();
      shell->setComponent(item);
      shell->addChild(item);
      shell->setX(i % 30 * 65);
      shell->setY(i / 30 * 45);
      view->equipmentContainer->addChild(shell);
    }
  }
  ~Bench() { platform::core::Context::current().reset(); }
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<physics::BodyView> view;
};

void BM_Snapshot(benchmark::State& state) {
  Bench bench(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench.view->getEquipmentShellDataArray());
  state.SetLabel("shells=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_Snapshot)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// One tap on the topmost base (a tier-1 class): the pick with its tier
// pass over every shell below, then the snapshot and its notification.
void BM_TapOnABase(benchmark::State& state) {
  int n = int(state.range(0));
  Bench bench(n);
  platform::display::TouchProcessor touches(*bench.stage);
  int last = (n - 1) / 5 * 5 + 3;  // the last "ZPaoMo"
  if (last >= n) last -= 5;
  double x = last % 30 * 65 + 30, y = last / 30 * 45 + 20;
  double now = 0;
  for (auto _ : state) {
    touches.enqueue(1, platform::display::TouchPhase::Began, x, y);
    touches.process(now += 1000);
    touches.enqueue(1, platform::display::TouchPhase::Ended, x, y);
    touches.process(now += 16);
  }
  // The tap must have taken the base, or nothing was measured.
  if (!bench.view->currentSelectEquipmentShell()) state.SkipWithError("the tap took no shell");
  state.SetLabel("shells=" + std::to_string(n));
}
BENCHMARK(BM_TapOnABase)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
