/*
 * Passes a reading to the listener through core::guard, or drops it without one.
 */
#include "platform/runtime/Accelerometer.h"

#include "platform/core/ErrorBorder.h"

namespace platform::runtime {

void Accelerometer::deliver(const Acceleration& a) {
  if (listener_) core::guard("accelerometer", [&] { listener_(a); });
}

}  // namespace platform::runtime
