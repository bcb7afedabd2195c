#pragma once
// How an end-to-end test's hand hangs one apparatus on another: the body
// of a class nearest to a point, and a body carried by the finger until a
// hook moving with it comes up from below onto another hook, the hand
// following that hook while it sways.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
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

// Adds a new weight of class `weight` on the floor at `fromX` and drags it
// up onto `hook`, its own top hook (class `weightHook`) coming from 100 px
// below to `below` px under the hook, then held there for 10 frames.
inline void hangNewWeight(LabbenchProcess& lab, const std::string& weight, const std::string& weightHook,
                          const nlohmann::json& hook, double fromX, double below) {
  ASSERT_TRUE(addApparatus(lab, weight, fromX, 1100)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 5}});
  nlohmann::json w;
  for (auto& b : bodiesOfClass(lab, weight))
    if (!w.is_object() || std::abs(b["x"].get<double>() - fromX) < std::abs(w["x"].get<double>() - fromX)) w = b;
  const nlohmann::json top = nearest(lab, weightHook, w);
  const double wx = w["x"], wy = w["y"];
  const double tx = hook["x"].get<double>() - (top["x"].get<double>() - wx);
  const double ty = hook["y"].get<double>() + below - (top["y"].get<double>() - wy);
  nlohmann::json pts = nlohmann::json::array();
  for (int i = 0; i <= 30; ++i) pts.push_back({wx + (tx - wx) * i / 30, wy + (ty + 100 - wy) * i / 30});
  for (int i = 1; i <= 20; ++i) pts.push_back({tx, ty + 100 - 100.0 * i / 20});
  for (int i = 0; i < 10; ++i) pts.push_back({tx, ty});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
}

}  // namespace labbench::e2e
