#pragma once
// Clocks: where "now" comes from. The program uses the steady clock in real
// time, or a manual clock that the frame pump advances by a fixed amount in
// the deterministic mode; tests advance a manual clock by hand.

#include <cstdint>

namespace platform::core {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock started.
  virtual double now() const = 0;
  // Wall time, milliseconds since 1970-01-01 UTC (for dates in records).
  virtual double wallTime() const = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double now() const override;
  double wallTime() const override;

 private:
  std::int64_t startNs_;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double startWallMs = 1.7e12) : wallStart_(startWallMs) {}
  double now() const override { return now_; }
  double wallTime() const override { return wallStart_ + now_; }
  void advance(double ms) { now_ += ms; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
  double wallStart_;
};

}  // namespace platform::core
