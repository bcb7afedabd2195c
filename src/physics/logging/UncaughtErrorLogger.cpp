/*
 * Receives uncaught errors from the platform, writes them to the log and the debug text field, and
 * keeps a copy of the sink's text for a crash. The fatal signal handler prints that copy, so it
 * holds what the sink had at install() or at the last handled error, not later lines.
 */
#include "physics/logging/UncaughtErrorLogger.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"
#include "platform/runtime/SystemInfo.h"

namespace physics {
namespace {
struct LoggerState {
  bool installed = false;
  std::shared_ptr<platform::runtime::DebugTextField> field;
};
LoggerState& state() { return platform::core::Context::current().instance<LoggerState>(); }

// Read by the signal handler: the last known log text, refreshed on every error.
std::string* g_crashText = nullptr;

extern "C" void onFatalSignal(int sig) {
  const char head[] = "\nlabbench: fatal signal, the log follows\n";
  ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
  if (g_crashText && !g_crashText->empty())
    ignored = ::write(STDERR_FILENO, g_crashText->data(), g_crashText->size());
  (void)ignored;
  // With the default action back, raising the same signal ends the process by that signal instead
  // of entering this handler again.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void rememberLogForCrash() {
  // Static, so the pointer given to the signal handler stays valid between calls. With a sink
  // other than a StringWriter the previous text is kept.
  static std::string text;
  if (auto writer = std::dynamic_pointer_cast<StringWriter>(Printer::logger())) text = writer->output;
  g_crashText = &text;
}
}  // namespace

std::string UncaughtErrorLogger::frame(const std::string& message) {
  return "\t\t\n>>>>>>>>>>>报错---->\n【" + message + "】\n<<<<<<<<<<<<<<<\n\n\n\n\t\t";
}

void UncaughtErrorLogger::handle(const std::string& message) {
  platform::core::log::write(frame(message));
  auto& s = state();
  // Made on the first error and then reused, so later messages add to the same field.
  if (!s.field) s.field = std::make_shared<platform::runtime::DebugTextField>();
  s.field->setVisible(platform::runtime::SystemInfo::isDebugger());
  s.field->appendText(message);
  rememberLogForCrash();
}

void UncaughtErrorLogger::install() {
  state().installed = true;
  platform::core::setUncaughtErrorHandler(&UncaughtErrorLogger::handle);
  rememberLogForCrash();
}

bool UncaughtErrorLogger::installed() { return state().installed; }

std::shared_ptr<platform::runtime::DebugTextField> UncaughtErrorLogger::textField() { return state().field; }

void UncaughtErrorLogger::installFatalSignalHandlers() {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, onFatalSignal);
}

}  // namespace physics
