// The whole lab with a crowded bench: 1,000 drawn boxes resting on the floor,
// in the headless 1024 × 768 window (run it with LP_NUM_THREADS=8). Each line
// prints a figure beside its goal; the program exits 0 either way, since
// speed is never a pass or fail of the build.
// Each frame figure comes twice: the wall clock's (which other work on the
// machine stretches) and the main thread's CPU time (_cpu_ms). Beside every
// wall-clock figure stand the machine's 1-minute load and the CPU time of
// the whole process (all threads: the rasteriser's too) over the same span,
// and "noisy" when the load is above 4 (other work then stretches the wall
// clock).
//   start_ms            program start to a ready bench (the first run's)
//   start_main_cpu_ms   of which the main thread's CPU time
//   playing_frame_ms    median of a playing frame (step, view sync, draw)
//   paused_frame_ms     median of a paused frame on which nothing changes
//   paused_drawn_frames of those frames, the ones drawn (nothing changed: none)
//   draw_calls_100/1000 GL submissions of a drawn paused frame with 100 /
//                       1,000 boxes and the toolbox open
//   force_paused_ms     median of a paused frame with force analysis on
//   force_frame_ms      median of a playing frame with force analysis on
//   force_ratio         force_frame_ms over playing_frame_ms
//   snapshot_ms         median of the bench snapshot a touch end records
//   undo_steps          steps the history holds after 25 recorded touches
//   undo_mib            heap held by 20 undo steps of the 1,000-box bench
//   draw_box_ms         a drawn box from its touch end to the next frame

#include <malloc.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsMain.h"
#include "mech/MechEngine.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Box.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/AppStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/equipment/BodyView.h"
#include "platform/core/Settings.h"
#include "platform/display/Application.h"
#include "platform/phys/Body.h"
#include "platform/render/BatchRenderer.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/ui/FocusManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::display::TouchPhase;

constexpr double kFrameBudgetMs = 16.7;
constexpr int kBodies = 1000;
constexpr int kMeasuredFrames = 60;
// Boxes of 30 px in 50 columns, 38 px apart: the pile stays clear of the
// bench's edges and of the area where the box is drawn.
constexpr double kSide = 30, kPitch = 38;
constexpr int kColumns = 50;

double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// CPU time of the calling thread: what the main thread itself spent,
// which other work on the machine changes less than the wall clock.
double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
// CPU time of every thread of the process.
double processCpuMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

// The machine's 1-minute load average.
double loadNow() {
  double loads[1] = {0};
  return getloadavg(loads, 1) == 1 ? loads[0] : -1;
}
constexpr double kNoisyLoad = 4;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double timeMs(const std::function<void()>& work) {
  auto t0 = Clock::now();
  work();
  return msSince(t0);
}

// Medians of timed work: the wall clock's and the whole process's CPU time.
struct Timed {
  std::vector<double> wall, processCpu;
  void add(const std::function<void()>& work) {
    const double p0 = processCpuMs();
    wall.push_back(timeMs(work));
    processCpu.push_back(processCpuMs() - p0);
  }
};

std::size_t heapInUse() { return mallinfo2().uordblks; }

void report(const char* name, double value, const char* goal, bool met) {
  std::printf("%-22s %10.2f   goal %-10s %s\n", name, value, goal, met ? "met" : "MISSED");
}
// A wall-clock figure, with the load and the process's CPU time beside it.
void reportWall(const char* name, double value, const char* goal, bool met, double processCpu) {
  const double load = loadNow();
  std::printf("%-22s %10.2f   goal %-10s %-6s   load %5.2f  process_cpu_ms %8.2f%s\n", name, value, goal,
              met ? "met" : "MISSED", load, processCpu, load > kNoisyLoad ? "  noisy" : "");
}

struct Lab {
  std::unique_ptr<platform::display::Application> app;
  std::shared_ptr<physics::PhysicsMain> root;
  std::vector<std::shared_ptr<mech::Box>> boxes;
  bool ready = false;

  // The lab as main() starts it, over the built application folder.
  bool start(const std::string& storage) {
    auto& folders = platform::runtime::AppFolders::instance();
    folders.init(LB_BENCH_APP_DIR, storage);
    platform::core::Settings::instance().load(LB_BENCH_APP_DIR, storage, {});
    platform::display::ApplicationOptions o;
    o.frameMs = 16.667;
    o.windowWidth = 1024;
    o.windowHeight = 768;
    o.appDir = LB_BENCH_APP_DIR;
    app = std::make_unique<platform::display::Application>(o);
    std::string error;
    if (!app->open(&error)) {
      std::fprintf(stderr, "crowded_bench: no window: %s\n", error.c_str());
      return false;
    }
    platform::ui::FocusManager::instance().install(app->stagePtr(), app->nativeStage());
    auto s = physics::PhysicsMain::Services::of(*app, LB_BENCH_APP_DIR);
    s.quit = [] {};
    s.startUpDone = [this] { ready = true; };
    root = physics::PhysicsMain::create(std::move(s));
    root->start();
    app->addFrameHandler([](double) { platform::runtime::RuntimeServices::instance().update(); });
    for (int i = 0; i < 600 && !ready; ++i) app->step();
    return ready;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step();
  }
  // Medians of n frames: the wall clock's, the main thread's CPU time and
  // the whole process's; and how many of the frames were drawn.
  struct FrameMs {
    double wall, cpu, processCpu;
    long drawn;
  };
  FrameMs frameTimes(int n) {
    std::vector<double> wall, cpu, all;
    const long drawn0 = app->drawnFrames();
    for (int i = 0; i < n; ++i) {
      const double c0 = threadCpuMs(), p0 = processCpuMs();
      wall.push_back(timeMs([this] { app->step(); }));
      cpu.push_back(threadCpuMs() - c0);
      all.push_back(processCpuMs() - p0);
    }
    return {median(wall), median(cpu), median(all), app->drawnFrames() - drawn0};
  }
  // GL submissions of one drawn frame as the lab stands.
  int drawnFrameCalls() {
    app->requestRedraw();
    app->step();
    return drawCalls();
  }
  int drawCalls() const {
    auto* r = platform::render::BatchRenderer::current();
    return r ? r->drawCalls() : -1;
  }

  // Boxes as the rectangle tool makes them, row by row up from the floor.
  void addBoxes(int from, int to) {
    const double floorTop = physics::AppStr::H() - 100;
    for (int i = from; i < to; ++i) {
      double x = 100 + (i % kColumns) * kPitch;
      double y = floorTop - kSide / 2 - (i / kColumns) * (kSide + 1);
      auto box = mech::Box::create(0, 0, kSide, kSide);
      mech::BodyUtil::addBody(box, x, y, false);
      box->createMaterialSkin();
      box->setCanSelect(true);
      boxes.push_back(box);
    }
  }
};

}  // namespace

int main() {
  const auto storage = std::filesystem::temp_directory_path() / "lb_crowded_bench";
  std::filesystem::remove_all(storage);
  std::filesystem::create_directories(storage);
  Lab lab;
  std::printf("load_1m %.2f at the start%s\n", loadNow(), loadNow() > kNoisyLoad ? "  noisy" : "");
  auto t0 = Clock::now();
  const double cpu0 = threadCpuMs(), all0 = processCpuMs();
  if (!lab.start(storage.string())) return 1;
  double startMs = msSince(t0);
  const double startCpuMs = threadCpuMs() - cpu0, startAllMs = processCpuMs() - all0;
  reportWall("start_ms", startMs, "< 500", startMs < 500, startAllMs);
  report("start_main_cpu_ms", startCpuMs, "", true);

  auto& engine = mech::MechEngine::getInstance();
  engine.setPlay(true);
  lab.addBoxes(0, 100);
  lab.frames(120);
  engine.setPlay(false);
  lab.frames(2);
  const int calls100 = lab.drawnFrameCalls();

  engine.setPlay(true);
  lab.addBoxes(100, kBodies);
  lab.frames(300);  // the pile settles
  const auto playing = lab.frameTimes(kMeasuredFrames);
  reportWall("playing_frame_ms", playing.wall, "< 16.7", playing.wall < kFrameBudgetMs, playing.processCpu);
  report("playing_frame_cpu_ms", playing.cpu, "< 16.7", playing.cpu < kFrameBudgetMs);

  engine.setPlay(false);
  lab.frames(2);
  const int calls1000 = lab.drawnFrameCalls();
  lab.frames(2);
  const auto paused = lab.frameTimes(kMeasuredFrames);
  reportWall("paused_frame_ms", paused.wall, "< 8", paused.wall < 8, paused.processCpu);
  report("paused_frame_cpu_ms", paused.cpu, "< 0.5", paused.cpu < 0.5);
  report("paused_drawn_frames", double(paused.drawn), "= 0", paused.drawn == 0);
  report("draw_calls_100", calls100, "<= 40", calls100 <= 40);
  report("draw_calls_1000", calls1000, "<= 40", calls1000 <= 40);

  engine.setEnabledForceAnalysis(true);
  lab.frames(2);
  const auto forcePaused = lab.frameTimes(kMeasuredFrames);
  reportWall("force_paused_ms", forcePaused.wall, "< 25", forcePaused.wall < 25, forcePaused.processCpu);
  report("force_paused_cpu_ms", forcePaused.cpu, "< 25", forcePaused.cpu < 25);
  engine.setPlay(true);
  lab.frames(2);
  const auto force = lab.frameTimes(kMeasuredFrames);
  reportWall("force_frame_ms", force.wall, "< 25", force.wall < 25, force.processCpu);
  report("force_frame_cpu_ms", force.cpu, "< 25", force.cpu < 25);
  const double forceRatio = playing.wall > 0 ? force.wall / playing.wall : 0;
  report("force_ratio", forceRatio, "<= 1.5", forceRatio <= 1.5);
  engine.setEnabledForceAnalysis(false);
  engine.setPlay(false);
  lab.frames(2);

  auto bench = physics::PhysicsBridge::getEquipmentShellConatiner();
  Timed snaps;
  for (int i = 0; i < 20 && bench; ++i) snaps.add([&] { (void)physics::BodyView::snapshotOf(*bench); });
  double snapshot = median(snaps.wall);
  reportWall("snapshot_ms", snapshot, "< 2", snapshot < 2, median(snaps.processCpu));

  // 25 touch ends on the bench, each after one box of the pile has moved
  // (a touch that changes nothing records no step), so the history fills
  // to its depth and the figure is what 20 steps hold.
  int moved = 0;
  auto tapFloor = [&] {
    auto& box = lab.boxes[std::size_t(moved++ * 37) % lab.boxes.size()];
    if (auto body = box->body()) body->setPosition(body->position() + platform::phys::Vec2{0, -2});
    lab.app->injectTouch(1, TouchPhase::Began, 1000, 500);
    lab.app->step();
    lab.app->injectTouch(1, TouchPhase::Ended, 1000, 500);
    lab.app->step();
  };
  auto history = physics::PhysicsFacade::getInstance().retrieveProxy<physics::PhysicsDataProxy>(
      physics::PhysicsDataProxy::NAME);
  for (int i = 0; i < 25; ++i) tapFloor();
  const std::size_t steps = history ? history->undoArray.size() : 0;
  report("undo_steps", double(steps), "= 20", steps == physics::ExperimentData::kHistoryLimit);
  // Frees what the history held, so the heap in use shows what 20 steps take.
  std::size_t full = heapInUse();
  if (history) history->disposeRestoreArrayAndUndoArray();
  std::size_t cleared = heapInUse();
  double undoMiB = (double(full) - double(cleared)) / (1024.0 * 1024.0);
  report("undo_mib", undoMiB, "< 40", undoMiB < 40);

  platform::mvc::Facade& facade = physics::PhysicsFacade::getInstance();
  facade.sendNotification("changeToolStatus", platform::core::Body(platform::core::Value("rect")));
  lab.frames(1);
  Timed draws;
  for (int i = 0; i < 5; ++i) {
    double x = 300 + i * 250;
    lab.app->injectTouch(1, TouchPhase::Began, x, 300);
    lab.app->step();
    lab.app->injectTouch(1, TouchPhase::Moved, x + 40, 340);
    lab.app->step();
    lab.app->injectTouch(1, TouchPhase::Moved, x + 80, 380);
    lab.app->step();
    draws.add([&] {
      lab.app->injectTouch(1, TouchPhase::Ended, x + 80, 380);
      lab.app->step();
    });
  }
  double drawBox = median(draws.wall);
  reportWall("draw_box_ms", drawBox, "< 20", drawBox < 20, median(draws.processCpu));
  lab.root.reset();
  lab.app.reset();
  std::filesystem::remove_all(storage);
  return 0;
}
