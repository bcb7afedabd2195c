/*
 * Derives the track's shape from the handle positions and steps the ball along it. Both move
 * methods clamp their input and finish in setUp(), which recomputes the slope, accelerations and
 * speeds that tick() relies on. The sign of vx is the ball's direction, so one formula per incline
 * serves both climbing and descending.
 */
#include "mech/apparatus/doubleIncline/InclineModel.h"

#include <algorithm>
#include <cmath>

namespace mech {

InclineModel::InclineModel() {
  runL = kRise / std::tan(kLeft);
  runR = runL;
  hx = W + 20;
  hy = -20 * std::tan(kLeft);
  rx = hx - W - runR;
  setUp();
  makeBox();
}

void InclineModel::makeBox() {
  boxLeft = W + 20;
  boxRight = W + 420;
  boxBottom = -20 * std::tan(R);
  boxTop = boxBottom - 150;
}

void InclineModel::setUp() {
  runL = kRise / std::tan(kLeft);
  runR = runL;
  R = std::atan2(kRise - hy, runR + hx - W);
  aL = std::sin(kLeft) * kG;
  aR = std::sin(R) * kG;
  vL = std::sqrt(runL * 2 * aL);
  vR = std::sqrt(kRise / std::tan(R) * 2 * aR);
  vx = 0;
  ballX = kRestX;
  ballY = kRestY;
}

void InclineModel::moveTop(double x, double y) {
  hx = std::clamp(x, boxLeft, boxRight);
  hy = std::clamp(y, boxTop, boxBottom);
  rx = hx - W - runR;
  setUp();
}

void InclineModel::moveBottom(double x) {
  x = std::clamp(x, kMinW + runR + rx, kMaxW + runR + rx);
  W = x - rx - runR;
  hx = x;
  makeBox();
  setUp();
}

void InclineModel::tick() {
  if (ballX < runL) {
    vx += aL;
    ballX = vx * vx / (2 * aL);
    ballY = ballX * std::tan(kLeft) - kBallLift / std::cos(kLeft);
  } else if (ballX < foot()) {
    // Only the direction is kept here; the speed is set afresh for the incline ahead. With vR the
    // climb covers vR² / (2·aR) = kRise / tan(R) in x, about 173 at 30°, which ends at the start
    // line.
    vx = vx > 0 ? vR : -vL;
    ballY = kRise - kBallLift;
    ballX += vx;
  } else {
    vx -= aR;
    // Going up or coming down, the height climbed is what the speed lost.
    ballX = foot() + (vR * vR - vx * vx) / (2 * aR);
    ballY = kRise - (ballX - foot()) * std::tan(R) - kBallLift / std::cos(R);
  }
}

double InclineModel::depthUnderBall() const {
  if (ballX < runL) return ballX * std::tan(kLeft);
  if (ballX < foot()) return kRise;
  return kRise - (ballX - foot()) * std::tan(R);
}

}  // namespace mech
