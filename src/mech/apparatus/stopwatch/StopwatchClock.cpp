/*
 * Measures running time in spans: press() opens one at start_ or closes it into accumulated_, and
 * elapsed() adds the open one. Readings must all come from one clock, as they are subtracted from
 * each other.
 */
#include "mech/apparatus/stopwatch/StopwatchClock.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace mech {

void StopwatchClock::press(double now) {
  if (!started_) {
    started_ = running_ = true;
    start_ = now;
    return;
  }
  // elapsed() needs running_ still true here. Start at 100, pause at 600, resume at 900: at 1000
  // it gives 500 + 100 = 600.
  if (running_) accumulated_ = elapsed(now);
  else start_ = now;
  running_ = !running_;
}

void StopwatchClock::reset() {
  started_ = running_ = false;
  accumulated_ = 0;
}

double StopwatchClock::elapsed(double now) const {
  const double span = running_ && std::isfinite(now) ? now - start_ : 0;
  // A reading earlier than start_ adds nothing.
  return accumulated_ + (span > 0 ? span : 0);
}

void StopwatchClock::restore(double elapsedMs, bool started, bool running, double now) {
  started_ = started;
  running_ = started && running;
  // Beyond a thousand days a record is no measurement: it is cut there.
  accumulated_ = started && std::isfinite(elapsedMs) && elapsedMs > 0 ? std::fmin(elapsedMs, 8.64e10) : 0;
  start_ = now;
}

double StopwatchClock::secondHand(double ms) { return ms / kSecondTurnMs * 2 * std::numbers::pi; }
double StopwatchClock::minuteHand(double ms) { return ms / kMinuteTurnMs * 2 * std::numbers::pi; }

std::string StopwatchClock::label(double ms, const std::string& unit) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", ms / 1000);
  return text + unit;
}

}  // namespace mech
