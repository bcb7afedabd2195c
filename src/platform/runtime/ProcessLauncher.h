#pragma once
// ProcessLauncher: starts native programs for the desktop update check (the
// runtime's application installer). The desktop launcher runs them as
// NativeProcesses and polls them in update(); tests put a
// RecordingProcessLauncher in its place.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/NativeProcess.h"

namespace platform::runtime {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `file` with `arguments`; false when it does not exist or cannot
  // start (the reason goes to the log).
  virtual bool exec(const std::string& file, const std::vector<std::string>& arguments,
                    NativeProcess::Handlers handlers = {}) = 0;
  // Once per frame: output and exits of the started programs.
  virtual void update() {}
};

class DesktopProcessLauncher final : public ProcessLauncher {
 public:
  bool exec(const std::string& file, const std::vector<std::string>& arguments,
            NativeProcess::Handlers handlers = {}) override;
  void update() override;
  std::size_t running() const { return processes_.size(); }

 private:
  std::vector<std::shared_ptr<NativeProcess>> processes_;
};

}  // namespace platform::runtime
