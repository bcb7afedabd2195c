// Frames per wall-clock second of the real-time frame loop, and how fast the
// experiment clock (20 ms per world step, one step a frame) runs against the
// wall clock: 1 means a stopwatch and the program agree. Measured idle and
// with 12 ms of work in every frame (a busy bench on a slow machine), on the
// headless window. Prints "name value" lines.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/Application.h"

namespace {

using namespace platform::display;
using Steady = std::chrono::steady_clock;

constexpr int kWarmFrames = 10;
constexpr int kTimedFrames = 200;  // 4 s at 50 a second
constexpr double kStepMs = 20.0;   // the experiment clock's step

void busyFor(double ms) {
  auto until = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double, std::milli>(ms));
  while (Steady::now() < until) {
  }
}

bool measure(const std::string& name, double workMs) {
  ApplicationOptions o;
  o.frames = kWarmFrames + kTimedFrames;
  Application app(o);
  std::string error;
  if (!app.open(&error)) {
    std::fprintf(stderr, "frame_pace: cannot open the window: %s\n", error.c_str());
    return false;
  }
  Steady::time_point start{};
  app.addFrameHandler([&](double) {
    if (app.frameCount() == kWarmFrames) start = Steady::now();
    if (workMs > 0) busyFor(workMs);
  });
  app.run();
  double wallMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
  double fps = kTimedFrames / (wallMs / 1000.0);
  std::printf("%s_frames_per_second %.2f\n", name.c_str(), fps);
  std::printf("%s_experiment_clock_per_wall_clock %.4f\n", name.c_str(), kTimedFrames * kStepMs / wallMs);
  return true;
}

}  // namespace

int main() {
  // The benchmark runs without a display or a sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!measure("idle", 0)) return 1;
  if (!measure("busy_12ms", 12)) return 1;
  return 0;
}
