#pragma once
// SpringVibratorReading: what the spring vibrator plots and how often it
// leaves a trail picture, as pure functions of the ball's mass (g), the
// world's gravity (units/s², 2000 for 9.8 m/s²) and the spring's frequency
// (the app's spring: stiffness k = 108.156 × 60 × frequency g/s²).
//
// The plot's zero line is the rest line m·g·0.001 / (8 f) + 200 units below
// the mount (plus one unit), which meets the true equilibrium stretch m·g/k
// only near the ball's own mass at frequency 1; the plot keeps that line
// (equilibrium() gives the true one for comparison).

#include "mech/joint/QXSpringJoint.h"
#include "platform/display/Point.h"

namespace mech {

struct SpringVibratorReading {
  // Ball centre below the mount origin when the spring is at its rest length.
  static constexpr double kBallOffset = 200;
  // One panel unit is 10 ms of the simulation clock; 2.5 units of displacement.
  static constexpr double kMsPerUnit = 10, kDisplacementPerUnit = 2.5;
  static constexpr double kStepsPerSecond = 60;

  // The engine's stiffness of the app's spring (g/s² of world time).
  static constexpr double stiffness(double frequency) {
    return QXSpringJoint::SPRING_FORCE_SCALE * kStepsPerSecond * frequency;
  }
  // The true stretch at rest, m·g/k (units).
  static constexpr double equilibrium(double mass, double gravityY, double frequency) {
    return mass * gravityY / stiffness(frequency);
  }
  // The plot's rest line below the mount origin (units).
  static constexpr double restLine(double mass, double gravityY, double frequency) {
    return mass * gravityY * 0.001 / frequency / 8 + kBallOffset;
  }
  // The plotted displacement of a ball whose centre stands `below` units
  // under the mount origin (positive: below the rest line).
  static constexpr double displacement(double below, double mass, double gravityY, double frequency) {
    return below - restLine(mass, gravityY, frequency) - 1;
  }
  // The panel point of t ms and displacement d: a ball below its rest line plots above the axis.
  static constexpr platform::display::Point sample(double t, double d) {
    return {t / kMsPerUnit, -d / kDisplacementPerUnit};
  }
  // Frames between trail pictures: every third at frequency 0.3 or less,
  // every second up to 0.6, else every frame.
  static constexpr int trailEvery(double frequency) { return frequency <= 0.3 ? 3 : frequency <= 0.6 ? 2 : 1; }
  // Opacity of trail picture `index` (oldest 0) among `count`.
  static constexpr double ghostAlpha(int index, int count) {
    return count >= 20 && index <= 10 ? index * 0.05 : 0.4;
  }
};

}  // namespace mech
