#include "physics/command/automated/AutomatedTestingCommand.h"

#include <filesystem>

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/vo/AutomatedTestingVO.h"
#include "platform/core/Context.h"
#include "platform/runtime/Files.h"

namespace physics {

using platform::runtime::Files;

void AutomatedTestingCommand::execute(const platform::mvc::Notification& note) {
  auto vo = note.getBody().object<AutomatedTestingVO>();
  if (!vo) return;
  if (vo->delay < 0) {
    Printer::print("automated testing: the delay " + std::to_string(vo->delay) + " ms is negative");
    return;
  }
  const std::filesystem::path path = std::filesystem::absolute(vo->testingFolder).lexically_normal();
  if (vo->testingFolder.empty() || !Files::exists(path)) {
    Printer::print("the file [" + path.string() + "] doesn't exist");
    return;
  }
  if (Files::isDirectory(path)) {
    for (const auto& name : Files::list(path)) queue.push_back((path / name).string());
  } else {
    queue.push_back(path.string());
  }
  // A folder without entries has nothing to open: the test ends at once.
  if (queue.empty()) return;
  repeatCount_ = vo->repeatCount;
  timers_ = platform::core::Context::current().find<platform::core::TimerQueue>();
  if (!timers_) return;
  auto self = std::static_pointer_cast<AutomatedTestingCommand>(shared_from_this());
  // The timer holds the command: it lives until the last pass.
  timer_ = timers_->setInterval(vo->delay, [self] { self->tick(); });
}

void AutomatedTestingCommand::tick() {
  const std::string& path = queue[index];
  Printer::print("open file: " + path);
  ++index;
  if (index >= queue.size()) {
    index = 0;
    ++count;
  }
  const bool done = count >= repeatCount_;
  // Stop first: opening the file may take long, and the timer must not hold
  // the command a moment longer than its last pass.
  auto keep = shared_from_this();
  if (done) timers_->cancel(timer_);
  sendNotification(AppStr::OPEN_EXPERIMENT_DATA, path);
}

}  // namespace physics
