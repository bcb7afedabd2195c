#pragma once
// InclineModel: the ideal double incline's shape and its ball, in the
// apparatus's units (px, y down; one tick = 15 ms of experiment time). The
// start line is y = 0, the level stretch y = 100; the left incline falls at
// 30° from (0, 0) to its foot (runL, 100); the right one rises at R from its
// foot (W − runR, 100) towards the top handle. On either incline the ball's
// place follows from its speed (v² = 2·a·s), so it turns exactly where its
// speed runs out: at the start line, whatever R is.

namespace mech {

struct InclineModel {
  static constexpr double kG = 0.1;                        // px per tick²
  static constexpr double kLeft = 0.5235987755982988;     // π/6
  static constexpr double kRise = 100;                     // start line to level stretch
  static constexpr double kMinW = 380, kMaxW = 1000;
  static constexpr double kBallLift = 20;                  // ball centre above the surface, over cos(angle)
  static constexpr double kRestX = 0, kRestY = -23;

  double W = 380;
  double hx = 0, hy = 0;  // the top handle's centre (the bottom handle shares hx)
  double rx = 0;          // handles' x − W − runR
  // The top handle's drag box, fixed at creation and at each bottom-handle move.
  double boxLeft = 0, boxRight = 0, boxTop = 0, boxBottom = 0;
  double runL = 0, runR = 0, R = kLeft, aL = 0, aR = 0, vL = 0, vR = 0, vx = 0;
  double ballX = kRestX, ballY = kRestY;

  InclineModel();
  // Slope, accelerations and speeds from the handles; the ball at rest at the top.
  void setUp();
  // The top handle to (x, y), clamped into its box.
  void moveTop(double x, double y);
  // Both handles to x, W following within kMinW..kMaxW; the slope is kept.
  void moveBottom(double x);
  void tick();
  double foot() const { return W - runR; }
  // The surface's height above the start line under the ball (positive
  // below it): 0 when the ball touches the start line.
  double depthUnderBall() const;

 private:
  void makeBox();
};

}  // namespace mech
