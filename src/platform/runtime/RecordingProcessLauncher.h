#pragma once
// RecordingProcessLauncher: the test stand-in for ProcessLauncher. It starts
// nothing; it records each exec() and answers `startSucceeds`; a test ends a
// recorded program with finish().

#include <string>
#include <vector>

#include "platform/runtime/ProcessLauncher.h"

namespace platform::runtime {

class RecordingProcessLauncher final : public ProcessLauncher {
 public:
  struct Call {
    std::string file;
    std::vector<std::string> arguments;
    NativeProcess::Handlers handlers;
  };

  bool exec(const std::string& file, const std::vector<std::string>& arguments,
            NativeProcess::Handlers handlers = {}) override {
    calls.push_back({file, arguments, std::move(handlers)});
    return startSucceeds;
  }
  // Reports output and the exit of the recorded call `index`.
  void finish(std::size_t index, int exitCode, const std::string& output = {}) {
    Call& c = calls.at(index);
    if (!output.empty() && c.handlers.onStdout) c.handlers.onStdout(output);
    if (c.handlers.onExit) c.handlers.onExit(exitCode);
  }

  bool startSucceeds = true;
  std::vector<Call> calls;
};

}  // namespace platform::runtime
