// The mechanics frame loop's own cost: everything a frame does besides the
// world step (overlay, force analysis over every contact, view sync, draw
// callbacks), for piles of 100 and 500 boxes at rest with force analysis on.
// The pile is settled while playing, then the world is paused, so each
// measured frame reads the last step's contacts and steps nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "interfaces/IEABase.h"
#include "interfaces/IMechanics.h"
#include "mech/MechEngine.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/util/BodyUtil.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "platform/core/Context.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace {

class Block : public platform::display::Sprite, public interfaces::IEABase, public interfaces::IMechanics {
 public:
  static std::shared_ptr<Block> create(double x, double y) {
    auto b = std::shared_ptr<Block>(new Block());
    b->body = platform::phys::Body::create(platform::phys::BodyType::Dynamic, {x, y});
    b->body->addShape(platform::phys::Shape::box(40, 40));
    mech::BodyUtil::setView(*b->body, b);
    return b;
  }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.mech.view::Box"; }
  std::shared_ptr<platform::phys::Body> body;
};

void BM_FrameLoopWithoutStep(benchmark::State& state) {
  const int n = int(state.range(0));
  platform::core::Context::current().reset();
  auto stage = platform::display::Stage::create(2048, 1536);
  physics::AppStr::gpuStage() = stage.get();
  auto benchView = platform::display::Sprite::create();
  auto equipment = platform::display::Sprite::create();
  benchView->addChild(equipment);
  stage->addChild(benchView);
  physics::PhysicsBridge::setBench(benchView, equipment);
  mech::InitPhysicsEngineCommand::run();
  auto& engine = mech::MechEngine::getInstance();
  engine.setEnabledForceAnalysis(true);

  // Columns of boxes standing on the floor, a little apart so each column rests on its own.
  std::vector<std::shared_ptr<Block>> blocks;
  const double floorTop = physics::AppStr::H() - 100;
  const int columns = 24;
  for (int i = 0; i < n; ++i) {
    double x = 100 + (i % columns) * 80;
    double y = floorTop - 20 - (i / columns) * 41;
    blocks.push_back(Block::create(x, y));
    engine.space().addBody(blocks.back()->body);
  }
  auto& loop = *engine.viewSync;
  for (int i = 0; i < 240; ++i) loop.onFrame();
  engine.setPlay(false);

  for (auto _ : state) {
    loop.onFrame();
    benchmark::DoNotOptimize(loop.forceAnalysisDraw().arrows().data());
  }
  state.counters["arrows"] = double(loop.forceAnalysisDraw().arrows().size());
  state.counters["bodies"] = n;
  blocks.clear();
  platform::core::Context::current().reset();
}
BENCHMARK(BM_FrameLoopWithoutStep)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
