#pragma once
// StopwatchClock: the stopwatch's state and its reading, as a pure model fed
// with the experiment clock (ms): reset, running or paused; the time shown
// is the finished running spans plus the current one, so a paused span (by
// the top button or by the simulation, whose clock stands still) is never
// counted. The hands and the text are functions of that time.

#include <string>

namespace mech {

class StopwatchClock {
 public:
  // One turn of the second hand and of the minute hand (ms).
  static constexpr double kSecondTurnMs = 30000, kMinuteTurnMs = 900000;

  bool started() const { return started_; }
  bool running() const { return running_; }
  // The top button at clock reading `now`: start, then pause or resume.
  void press(double now);
  // The side button: back to 0, whatever the state.
  void reset();
  // The time to show at clock reading `now` (ms, never negative).
  double elapsed(double now) const;
  // The time saved while paused or reset; a running one goes on from `now`.
  void restore(double elapsedMs, bool started, bool running, double now);

  // Hand turns in radians, clockwise on the screen.
  static double secondHand(double ms);
  static double minuteHand(double ms);
  // t in seconds with exactly three decimals, then `unit` ("1.000" + unit).
  static std::string label(double ms, const std::string& unit);

 private:
  bool started_ = false, running_ = false;
  double start_ = 0, accumulated_ = 0;
};

}  // namespace mech
