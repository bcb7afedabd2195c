#pragma once
// SpringVibratorReading: what the spring vibrator shows and plots, as pure
// functions of the ball's mass (g), the world's gravity (units/s², 2000 for
// 9.8 m/s²) and the spring's frequency, which its popup shows as
// k = frequency × 100 N/m.
//
// The vibrator's numbers are k (N/m), the ball's mass m (g) and times on the
// experiment clock, which counts 20 ms a world step of 1/60 s (1.2 times the
// world's own time). Its period on that clock is 2π·√(m / k): the spring
// pushes with the stiffness that gives that period in the world's steps.
// The world moves the ball one impulse a step (a symplectic step), whose
// period with stiffness K is 2π / ω' with sin(ω'h / 2) = (h / 2)·√(K / m);
// the spring's stiffness is set so that ω' is the wanted one. Lengths are
// not shown (the panel's trace has no figures).
//
// The plot's zero line is the ball's true rest, m·g / K below the spring's
// rest length, so that a free swing plots evenly about the axis.

#include <cmath>

#include "mech/joint/QXSpringJoint.h"
#include "platform/display/Point.h"

namespace mech {

struct SpringVibratorReading {
  // Ball centre below the mount origin when the spring is at its rest length.
  static constexpr double kBallOffset = 200;
  // One panel unit is 10 ms of the simulation clock; 2.5 units of displacement.
  static constexpr double kMsPerUnit = 10, kDisplacementPerUnit = 2.5;
  static constexpr double kStepsPerSecond = 60;
  // Experiment-clock seconds per second of world time (20 ms a step of 1/60 s).
  static constexpr double kClockRate = 1.2;
  // The popup's N/m per unit of the spring's frequency.
  static constexpr double kNewtonPerMetrePerFrequency = 100;

  // The stiffness (N/m) that the popup shows for a frequency.
  static constexpr double shownStiffness(double frequency) { return frequency * kNewtonPerMetrePerFrequency; }
  // The period (s of the experiment clock) of a ball of m grams on it: 2π·√(m/k).
  static double period(double mass, double frequency) {
    return 2 * M_PI * std::sqrt(mass * 0.001 / shownStiffness(frequency));
  }
  // The world's stiffness (g/s² of world time) whose symplectic steps of
  // 1/60 s swing a ball of m grams with that period on the experiment clock.
  static double stiffness(double mass, double frequency) {
    if (!(mass > 0) || !(frequency > 0)) return 0;
    const double h = 1 / kStepsPerSecond;
    const double omega = 2 * M_PI / (period(mass, frequency) / kClockRate);  // rad/s of world time
    const double half = std::min(omega * h / 2, M_PI / 2);
    const double s = std::sin(half) * 2 / h;
    return mass * s * s;
  }
  // The spring's stiffness factor that gives that stiffness: the app's
  // spring pushes SPRING_FORCE_SCALE × frequency a step per unit of stretch.
  static double stiffnessFactor(double mass, double frequency) {
    if (!(frequency > 0)) return 1;
    return stiffness(mass, frequency) / (QXSpringJoint::SPRING_FORCE_SCALE * kStepsPerSecond * frequency);
  }
  // The true stretch at rest, m·g/K (units).
  static double equilibrium(double mass, double gravityY, double frequency) {
    const double k = stiffness(mass, frequency);
    return k > 0 ? mass * gravityY / k : 0;
  }
  // The plot's rest line below the mount origin (units).
  static double restLine(double mass, double gravityY, double frequency) {
    return equilibrium(mass, gravityY, frequency) + kBallOffset;
  }
  // The plotted displacement of a ball whose centre stands `below` units
  // under the mount origin (positive: below the rest line, less one unit).
  static double displacement(double below, double mass, double gravityY, double frequency) {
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
