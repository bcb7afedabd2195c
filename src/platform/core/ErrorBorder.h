#pragma once
// Error borders: no exception may cross a frame, an event handler, a timer or
// a physics callback. Code at such a border runs its work through guard(),
// which catches what escapes and hands a message to the uncaught-error
// handler (the program installs its logger; by default the log gets it).

#include <functional>
#include <string>

namespace platform::core {

using UncaughtErrorHandler = std::function<void(const std::string& message)>;

// Installs the handler (empty: the default, which writes to the log).
void setUncaughtErrorHandler(UncaughtErrorHandler handler);
// Hands a message to the installed handler.
void reportUncaughtError(const std::string& message);

// Runs fn; an exception that escapes it is reported with `where` and
// swallowed. Returns false when fn threw.
bool guard(const char* where, const std::function<void()>& fn);

}  // namespace platform::core
