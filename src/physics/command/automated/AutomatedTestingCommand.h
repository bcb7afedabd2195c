#pragma once
// AutomatedTestingCommand: the automated open-files test. It lists the
// folder's direct entries (or takes the one file) and opens them one after
// another, one every `delay` ms, the first one delay after the start, by
// sending "openExperimentData" with each path; after `repeatCount` passes
// its timer stops. The command keeps itself alive through its timer, so two
// tests run side by side, each on its own timer.

#include <string>
#include <vector>

#include "platform/core/TimerQueue.h"
#include "platform/mvc/Command.h"

namespace physics {

class AutomatedTestingCommand : public platform::mvc::SimpleCommand {
 public:
  // Body: a shared AutomatedTestingVO.
  void execute(const platform::mvc::Notification& note) override;

  // The native paths to open, filled once at the start.
  std::vector<std::string> queue;
  // The next entry of `queue`.
  std::size_t index = 0;
  // Passes completed.
  int count = 0;

 private:
  void tick();
  int repeatCount_ = 1;
  platform::core::TimerQueue* timers_ = nullptr;
  platform::core::TimerQueue::Id timer_ = 0;
};

}  // namespace physics
