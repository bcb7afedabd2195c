#pragma once
// How an end-to-end test's hand hangs one apparatus on another: the body
// of a class nearest to a point, and a body carried by the finger until a
// hook moving with it comes up from below onto another hook, the hand
// following that hook while it sways.

#include <nlohmann/json.hpp>

#include <cmath>
#include <tuple>
#include <utility>

#include "LabbenchProcess.h"
#include "SceneQueries.h"

namespace labbench::e2e {

inline double distance(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(a["x"].get<double>() - b["x"].get<double>(), a["y"].get<double>() - b["y"].get<double>());
}

// The body of class `cls` nearest to the body `to`; null when none.
inline nlohmann::json nearest(LabbenchProcess& lab, const std::string& cls, const nlohmann::json& to) {
  nlohmann::json best;
  for (auto& b : bodiesOfClass(lab, cls))
    if (!best.is_object() || distance(b, to) < distance(best, to)) best = b;
  return best;
}

// Presses on the body `held` and carries it so that `hook` (a body that
// moves with it) comes from 100 px below to `below` px under the body of
// class `onto` nearest to it, straight up at the end, one frame a move;
// then lets go.
inline void carryUpOnto(LabbenchProcess& lab, const nlohmann::json& held, const nlohmann::json& hook,
                        const std::string& onto, double below = 15) {
  const double hx = held["x"], hy = held["y"];
  const double dx = hook["x"].get<double>() - hx, dy = hook["y"].get<double>() - hy;
  auto target = [&] {
    const nlohmann::json t = nearest(lab, onto, hook);
    return std::pair{t["x"].get<double>() - dx, t["y"].get<double>() + below - dy};
  };
  auto touch = [&](const char* phase, double x, double y) {
    lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
    lab.command({{"cmd", "frames"}, {"n", 1}});
  };
  touch("began", hx, hy);
  auto [tx, ty] = target();
  for (int i = 1; i <= 30; ++i) touch("moved", hx + (tx - hx) * i / 30, hy + (ty + 100 - hy) * i / 30);
  for (int i = 1; i <= 30; ++i) {
    std::tie(tx, ty) = target();
    touch("moved", tx, ty + 100 - 100.0 * (i < 20 ? i : 20) / 20);
  }
  touch("ended", tx, ty);
}

}  // namespace labbench::e2e
