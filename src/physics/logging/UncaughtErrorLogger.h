#pragma once
// UncaughtErrorLogger: what becomes of an error no code handled. It writes
// the message, framed, to the debug output and appends it to the native
// debug text field (made on the first error, shown only in a debugging
// build). Error borders (handlers, frames, timers, physics callbacks) hand
// their errors here once it is installed.

#include <memory>
#include <string>

#include "platform/runtime/DebugTextField.h"

namespace physics {

class UncaughtErrorLogger {
 public:
  // Makes this the program's uncaught-error handler.
  static void install();
  static bool installed();
  // The text written to the debug output for one message.
  static std::string frame(const std::string& message);
  static void handle(const std::string& message);
  // The debug text field, null before the first error.
  static std::shared_ptr<platform::runtime::DebugTextField> textField();

  // A fatal signal (a crash) writes the log's in-memory text to standard
  // error before the program ends.
  static void installFatalSignalHandlers();
};

}  // namespace physics
