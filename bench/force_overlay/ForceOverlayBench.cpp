// The force-analysis layer alone, in the headless 1024 × 768 window (run it
// with LP_NUM_THREADS=8): frames of 1,000 and of 6,440 arrows (what 1,000
// resting boxes show), each arrow with its label, over an empty stage. Each
// frame hands the layer every arrow anew and draws it, as the frame loop
// does. It prints, for both, the median frame (wall clock and the main
// thread's CPU time) and the GL submissions (one for all labels, one for
// the arrows per 16,383 quads), then the cost of an arrow in the larger
// frame over that in the smaller: 1 is linear. The program exits
// 0 either way, since speed is never a pass or fail of the build. The
// whole frame with the overlay at 1,000 boxes (goal: under 25 ms) is
// crowded_bench's force_paused_ms and force_frame_ms.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mech/manager/ForceAnalysisDraw.h"
#include "platform/display/Application.h"
#include "platform/display/BitmapFont.h"
#include "platform/phys/Body.h"
#include "platform/render/BatchRenderer.h"

namespace {

using mech::ForceAnalysisDraw;
using platform::phys::Vec2;

constexpr int kMeasuredFrames = 60;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
  double wall = 0, cpu = 0;
  int calls = 0;
};

// Arrows as a resting pile gives them: in 50 columns over the bench, a
// weight, supports numbered F1, F2 … and frictions, of a few dozen values.
void handOver(ForceAnalysisDraw& draw, const platform::phys::Body& body, int arrows) {
  constexpr double perNewton = 1000 / 0.294;
  for (int i = 0; i < arrows; ++i) {
    const int place = i / 6;
    const Vec2 at{100.0 + (place % 50) * 38, 1400.0 - (place / 50) * 31};
    const double newtons = 0.5 + 0.01 * (i % 40);
    const int kind = i % 6 == 0 ? ForceAnalysisDraw::kWeight
                     : i % 6 < 4 ? ForceAnalysisDraw::kContact
                                 : ForceAnalysisDraw::kFriction;
    const Vec2 dir = kind == ForceAnalysisDraw::kWeight    ? Vec2{0, 1}
                     : kind == ForceAnalysisDraw::kContact ? Vec2{0, -1}
                                                           : Vec2{i % 2 ? 1.0 : -1.0, 0};
    draw.drawForce(body, at, dir * (newtons * perNewton), kind);
  }
}

Figures measure(platform::display::Application& app, ForceAnalysisDraw& draw, int arrows) {
  auto body = platform::phys::Body::create();
  auto frame = [&] {
    draw.clear();
    handOver(draw, *body, arrows);
    app.step();
  };
  for (int i = 0; i <= 2 * ForceAnalysisDraw::kFramesBetweenCommits; ++i) frame();  // pictures drawn
  std::vector<double> wall, cpu;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const double c0 = threadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(threadCpuMs() - c0);
  }
  auto* renderer = platform::render::BatchRenderer::current();
  return {median(wall), median(cpu), renderer ? renderer->drawCalls() : -1};
}

void report(const char* name, double value, const char* goal = "") {
  std::printf("%-24s %10.2f   %s\n", name, value, goal);
}

}  // namespace

int main() {
  platform::display::ApplicationOptions o;
  o.frameMs = 16.667;
  o.windowWidth = 1024;
  o.windowHeight = 768;
  o.appDir = LB_BENCH_APP_DIR;
  platform::display::Application app(o);
  std::string error;
  if (!app.open(&error)) {
    std::fprintf(stderr, "force_overlay: no window: %s\n", error.c_str());
    return 1;
  }
  auto font = platform::display::BitmapFont::fromFile(std::string(LB_BENCH_APP_DIR) + "/fonts/SystemFont.fnt");
  if (!font || !platform::display::BitmapFont::registerFont(platform::display::BitmapFont::kSystemFont, font)) {
    std::fprintf(stderr, "force_overlay: no label font\n");
    return 1;
  }
  auto draw = ForceAnalysisDraw::create();
  app.stage().addChild(draw);
  app.step();

  const Figures small = measure(app, *draw, 1000), large = measure(app, *draw, 6440);
  report("frame_1000_ms", small.wall);
  report("frame_1000_cpu_ms", small.cpu);
  report("frame_6440_ms", large.wall);
  report("frame_6440_cpu_ms", large.cpu);
  // One call for the labels' page and one for the arrows' atlas per
  // 16,383 quads (three an arrow), the most one call's 16-bit indices reach.
  auto expected = [](int arrows) { return 1 + (3 * arrows + 16382) / 16383; };
  report("draw_calls_1000", small.calls, small.calls == expected(1000) ? "= 2 (met)" : "= 2 (MISSED)");
  report("draw_calls_6440", large.calls, large.calls == expected(6440) ? "= 3 (met)" : "= 3 (MISSED)");
  const double ratio = (large.cpu / 6440) / (small.cpu / 1000);
  report("cpu_per_arrow_ratio", ratio, "about 1: linear in arrows");
  return 0;
}
