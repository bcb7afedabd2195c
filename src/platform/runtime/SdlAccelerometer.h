#pragma once
// SdlAccelerometer: the first accelerometer SDL's sensor API reports
// (phones, tablets, some laptops), converted from m/s² to g.

#include <memory>

#include "platform/runtime/Accelerometer.h"

struct _SDL_Sensor;

namespace platform::runtime {

class SdlAccelerometer final : public Accelerometer {
 public:
  // The sensor, or null on a machine without one.
  static std::unique_ptr<Accelerometer> open();
  ~SdlAccelerometer() override;
  void update() override;

 private:
  explicit SdlAccelerometer(_SDL_Sensor* sensor) : sensor_(sensor) {}
  _SDL_Sensor* sensor_;
};

}  // namespace platform::runtime
