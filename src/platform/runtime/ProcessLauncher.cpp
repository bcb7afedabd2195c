/*
 * Keeps a shared pointer to each started process and polls it on every update() until its exit is
 * seen.
 */
#include "platform/runtime/ProcessLauncher.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform::runtime {

bool DesktopProcessLauncher::exec(const std::string& file, const std::vector<std::string>& arguments,
                                  NativeProcess::Handlers handlers) {
  std::string error;
  auto process = NativeProcess::start(file, arguments, std::move(handlers), &error);
  if (!process) {
    core::log::write(error);
    return false;
  }
  processes_.push_back(std::move(process));
  return true;
}

void DesktopProcessLauncher::update() {
  // A handler may start another program: poll a copy.
  auto current = processes_;
  for (auto& p : current) p->poll();
  // poll() reports an exit in the same call that clears running(), so onExit has already run for
  // those dropped here.
  std::erase_if(processes_, [](const std::shared_ptr<NativeProcess>& p) { return !p->running(); });
}

}  // namespace platform::runtime
