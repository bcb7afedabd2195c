// Saving a crowded experiment: 10,000 drawn boxes and a full 20-step
// history, each step a bench of boxes whose records the steps share as the
// undo history does. Prints the file's size, the heap the save held at its
// peak beyond what the experiment itself holds, and their ratio; the goal
// is a small multiple of the file. Exits 0 either way.
//   SDL_VIDEODRIVER=offscreen LABBENCH_APP_DIR=build/app build/bench/save_memory

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mech/tools/BenchToolFixture.h"
#include "physics/data/ExperimentData.h"
#include "physics/model/PhysicsDataProxy.h"

namespace {

using platform::core::Value;

class Bench : public mechtest::BenchToolFixture {
 public:
  Bench() { SetUp(); }
  ~Bench() override { TearDown(); }
  void TestBody() override {}
  using BenchToolFixture::log;
  using BenchToolFixture::stroke;
  using BenchToolFixture::tool;
};

double heapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1 << 20);  // small blocks and mapped ones
}
double peakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  // The count of boxes: the first argument, 10,000 by default.
  const int kBoxes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  constexpr int kSteps = 20;
  Bench bench;
  bench.tool("rect");
  bench.stroke({{500, 500}, {540, 540}, {560, 560}});
  if (bench.log->snapshots.empty()) {
    std::printf("the box tool drew nothing\n");
    return 0;
  }
  const Value box = bench.log->snapshots.back()[0];

  physics::ExperimentData data;
  data.name = "crowded";
  Value scene = Value::array();
  for (int i = 0; i < kBoxes; ++i) {
    Value b = box;
    b["x"] = 100.0 + (i % 100) * 18;
    b["y"] = 100.0 + (i / 100) * 12;
    scene.push(std::move(b));
  }
  for (int s = 0; s < kSteps; ++s) {
    // Each step moves one box; the others are the step before's records.
    Value b = scene[std::size_t(s)];
    b["x"] = b["x"].toNumber() + 1;
    scene[std::size_t(s)] = b;
    data.undoArray.push_back(scene);
  }
  data.equipmentShellDataArray = scene;

  malloc_trim(0);
  const double before = heapMiB(), rssBefore = peakRssMiB();
  auto bytes = physics::PhysicsDataProxy::encode(data);
  const double held = heapMiB() - before, rssRise = peakRssMiB() - rssBefore;
  const double file = bytes ? double(bytes->size()) / (1 << 20) : 0;
  std::printf("boxes %d, history %d steps%s\n", kBoxes, kSteps,
              bytes ? "" : ": refused (beyond what the reader opens)");
  std::printf("file_mib           %.1f\n", file);
  std::printf("held_after_mib     %.1f  (heap held once encoded, the file's bytes included)\n", held);
  std::printf("peak_rise_mib      %.1f  (rise of the process's peak while encoding)\n", rssRise);
  std::printf("peak_per_file      %.2f  (goal: a small multiple)\n", file > 0 ? rssRise / file : 0.0);
  return 0;
}
