#pragma once
// The hand of an end-to-end test on the running lab: frames run, a tool
// chosen, taps and drags, each followed by the frames that let the bench
// take it in.

#include <nlohmann/json.hpp>

#include <utility>

#include "LabbenchProcess.h"

namespace labbench::e2e {

struct Hand {
  LabbenchProcess& lab;

  void frames(int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
  // Chooses the tool by its name ("rect", "bearing", ...).
  void tool(const char* name) {
    lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", name}});
    frames(2);
  }
  void tap(double x, double y) {
    lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}});
    frames(2);
  }
  // One finger along `points` ([[x, y], ...]), a frame a point.
  void drag(nlohmann::json points) {
    lab.command({{"cmd", "drag"}, {"points", std::move(points)}});
    frames(2);
  }
  // Pauses the bench (the world stands still from the next frame).
  void pause() {
    lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", false}});
    frames(2);
  }
};

}  // namespace labbench::e2e
