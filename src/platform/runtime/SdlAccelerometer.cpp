/*
 * Reads one SDL sensor and holds a reference on SDL's sensor subsystem for the object's whole
 * life, taken in open() and given back in the destructor.
 */
#include "platform/runtime/SdlAccelerometer.h"

#include <SDL.h>

namespace platform::runtime {

std::unique_ptr<Accelerometer> SdlAccelerometer::open() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) return std::unique_ptr<Accelerometer>(new SdlAccelerometer(s));
  }
  // No object was made whose destructor could release the subsystem, so it is released here.
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return nullptr;
}

SdlAccelerometer::~SdlAccelerometer() {
  SDL_SensorClose(sensor_);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlAccelerometer::update() {
  if (!hasListener()) return;
  SDL_SensorUpdate();
  float v[3] = {0, 0, 0};
  if (SDL_SensorGetData(sensor_, v, 3) != 0) return;
  // A reading of 9.80665 m/s² is delivered as 1.
  deliver({v[0] / SDL_STANDARD_GRAVITY, v[1] / SDL_STANDARD_GRAVITY, v[2] / SDL_STANDARD_GRAVITY});
}

}  // namespace platform::runtime
