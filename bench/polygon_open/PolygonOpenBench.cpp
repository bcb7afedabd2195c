// Opening a free-hand polygon of many vertices: a concave comb outline of
// N points in a saved record, rebuilt onto the bench as undo and opening a
// file do (body, convex pieces, material skin). An outline over 1,000
// corners is simplified within half a unit, and one still over 5,000 is
// refused; a record of 100,000 corners must open in under a second.
//
//   SDL_VIDEODRIVER=offscreen LABBENCH_APP_DIR=build/app build/bench/polygon_open

#include <optional>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "mech/tools/BenchToolFixture.h"

namespace {

using platform::core::Value;

// The bench of the mechanics tests, set up and torn down by hand.
class Bench : public mechtest::BenchToolFixture {
 public:
  Bench() { SetUp(); }
  ~Bench() override { TearDown(); }
  void TestBody() override {}
  using BenchToolFixture::items;
  using BenchToolFixture::log;
  using BenchToolFixture::restore;
  using BenchToolFixture::stroke;
  using BenchToolFixture::tool;
  using BenchWorld::frame;
};

// A comb: `n` points, teeth 8 px apart and 60 px deep along a 2000 px spine
// scaled to fit; concave at every tooth.
Value comb(std::size_t n) {
  Value list = Value::array();
  const std::size_t teeth = (n - 2) / 4;
  const double pitch = 1600.0 / double(teeth);
  for (std::size_t t = 0; t < teeth; ++t) {
    const double x = t * pitch;
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {pitch * 0.5, 0.0}, {pitch * 0.5, 60.0}, {pitch, 60.0}}) {
      Value p = Value::object();
      p["x"] = x + dx - 800;
      p["y"] = dy;
      list.push(std::move(p));
    }
  }
  Value p = Value::object();
  p["x"] = 800.0;
  p["y"] = 120.0;
  list.push(p);
  p["x"] = -800.0;
  list.push(p);
  return list;
}

// The snapshot of a bench on which the polygon tool drew one L-shaped
// body; none (and the benchmark skipped) when the tool drew nothing.
std::optional<Value> drawnPolygon(Bench& bench, benchmark::State& state) {
  bench.tool("poly");
  bench.stroke({{500, 500}, {700, 500}, {700, 550}, {550, 550}, {550, 650}, {700, 650}, {700, 700}, {500, 700}});
  if (bench.log->snapshots.empty()) {
    state.SkipWithError("the polygon tool drew nothing");
    return std::nullopt;
  }
  return bench.log->snapshots.back();
}

void BM_OpenPolygonRecord(benchmark::State& state) {
  Bench bench;
  auto drawn = drawnPolygon(bench, state);
  if (!drawn) return;
  Value snapshot = std::move(*drawn);
  snapshot[0]["_points"] = comb(std::size_t(state.range(0)));
  for (auto _ : state) {
    bench.restore(Value::array());
    bench.restore(snapshot);
    benchmark::DoNotOptimize(bench.items().size());
  }
  state.counters["vertices"] = double(snapshot[0]["_points"].size());
  const auto items = bench.items();
  state.counters["shapes"] = items.empty() || !items[0]->body() ? 0 : double(items[0]->body()->shapes().size());
}
BENCHMARK(BM_OpenPolygonRecord)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A star of `n` corners about (0, 0), its tips at radius 300 and its inner
// corners `depth` px further in: at depth 0.3 every spike lies within the
// simplifier's tolerance, at 150 none does.
Value star(std::size_t n, double depth) {
  Value list = Value::array();
  for (std::size_t i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * double(i) / double(n);
    const double r = i % 2 ? 300 - depth : 300;
    Value p = Value::object();
    p["x"] = r * std::cos(a);
    p["y"] = r * std::sin(a);
    list.push(std::move(p));
  }
  return list;
}

// A 100,000-corner star opened from a record (targets: open under 2 s, and
// the frames after it, world step and view, under 20 ms each). The
// iteration is one open; "frame_ms" is the mean of the 60 frames after it.
void BM_OpenStarRecord(benchmark::State& state) {
  Bench bench;
  auto drawn = drawnPolygon(bench, state);
  if (!drawn) return;
  Value snapshot = std::move(*drawn);
  snapshot[0]["_points"] = star(std::size_t(state.range(0)), double(state.range(1)) / 10);
  double frameMs = 0;
  constexpr int kFrames = 60;
  for (auto _ : state) {
    bench.restore(Value::array());
    bench.restore(snapshot);
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    bench.frame(kFrames);
    frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
    state.ResumeTiming();
  }
  const auto items = bench.items();
  state.counters["corners_kept"] = items.empty() || !items[0]->points ? 0 : double(items[0]->points->size());
  state.counters["shapes"] = items.empty() || !items[0]->body() ? 0 : double(items[0]->body()->shapes().size());
  state.counters["frame_ms"] = frameMs;
}
// Shallow (simplified to a circle) and deep (refused) spikes.
BENCHMARK(BM_OpenStarRecord)->Args({100000, 3})->Args({100000, 1500})->Args({5000, 1500})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
