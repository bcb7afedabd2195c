#pragma once
// Accelerometer: the device's acceleration in units of g (9.80665 m/s²),
// as the device reports it, one reading per update() while a listener is
// set. A machine without a sensor has no Accelerometer at all (see
// SdlAccelerometer::open()).

#include <functional>

namespace platform::runtime {

struct Acceleration {
  double x = 0;  // g
  double y = 0;
  double z = 0;
};

class Accelerometer {
 public:
  using Listener = std::function<void(const Acceleration& a)>;
  virtual ~Accelerometer() = default;

  // One listener at a time; an empty one stops the readings.
  void setListener(Listener listener) { listener_ = std::move(listener); }
  bool hasListener() const { return static_cast<bool>(listener_); }
  // Once per frame: reads the sensor and hands the reading to the listener.
  virtual void update() = 0;

 protected:
  void deliver(const Acceleration& a);

 private:
  Listener listener_;
};

}  // namespace platform::runtime
