// The lab's entry point. Until the window exists this is a headless smoke
// program: it reads the settings, runs the timer queue for the asked number
// of frames and exits.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/core/TimerQueue.h"

int main(int argc, char** argv) {
  using namespace platform::core;
  std::string appDir = "app", storage;
  std::vector<std::string> overrides;
  int frames = 60;
  double frameMs = 16.667;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--version") {
      std::cout << "labbench 0.1.0\n";
      return 0;
    } else if (a == "--app-dir") {
      appDir = next();
    } else if (a == "--storage") {
      storage = next();
    } else if (a == "--set") {
      overrides.push_back(next());
    } else if (a == "--frames") {
      frames = std::atoi(next().c_str());
    } else if (a == "--frame-ms") {
      frameMs = std::atof(next().c_str());
    }
  }
  Settings& settings = Settings::instance();
  settings.load(appDir, storage, overrides);
  for (auto& e : settings.errors()) std::cerr << "settings: " << e << "\n";

  ManualClock clock;
  TimerQueue timers(clock);
  int ticks = 0;
  timers.setInterval(1000, [&] { ++ticks; });
  for (int f = 0; f < frames; ++f) {
    clock.advance(frameMs);
    timers.update();
  }
  std::cout << "labbench: " << frames << " frames, " << ticks << " seconds, lang " << settings.get("lang")
            << ", os " << settings.get("os") << "\n";
  return 0;
}
