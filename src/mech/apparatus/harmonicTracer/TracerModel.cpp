#include "mech/apparatus/harmonicTracer/TracerModel.h"

#include <cmath>

namespace mech {

void TracerModel::stop() {
  speed = 0;
  isMove = false;
}

bool TracerModel::dotNear(const Point& p) const {
  // Only dots still at the pen's line can be that close to a new one.
  for (auto it = dots.rbegin(); it != dots.rend() && it->y == p.y; ++it)
    if (std::abs(it->x - p.x) < kSameDot) return true;
  return false;
}

TracerModel::Change TracerModel::step() {
  Change change;
  if (ballIsMove) {
    ball.x = kCentre + kAmplitude * std::cos(ang);
    ang += kPhaseStep;
    const Point dot{ball.x + kPenOffset, ball.y + kPenOffset};
    if (isMove || !dotNear(dot)) {
      dots.push_back(dot);
      change.added = true;
    }
  }
  if (isMove) {
    for (auto& d : dots) d.y += speed;
    while (!dots.empty() && dots.front().y > kLeaveY) {
      dots.pop_front();
      ++change.dropped;
    }
  }
  return change;
}

}  // namespace mech
