/*
 * Reads elapsed time from the steady clock, which adjustments of the system time do not disturb,
 * and calendar time from the system clock.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace platform::core {
namespace {
std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SteadyClock::SteadyClock() : startNs_(steadyNs()) {}

// Subtracts as integers before converting, which keeps small differences exact; 1,500,000 ns gives
// 1.5.
double SteadyClock::now() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

double SteadyClock::wallTime() const {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count()) /
         1e3;
}

}  // namespace platform::core
