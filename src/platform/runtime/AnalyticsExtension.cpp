/*
 * Writes the function name and argument to the log and returns an empty text.
 */
#include "platform/runtime/AnalyticsExtension.h"

#include "platform/core/Log.h"

namespace platform::runtime {

std::string DesktopAnalyticsExtension::call(const std::string& function, const std::string& argument) {
  core::log::write("stats: " + function + " " + argument);
  return {};
}

}  // namespace platform::runtime
