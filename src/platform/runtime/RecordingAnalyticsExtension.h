#pragma once
// RecordingAnalyticsExtension: the test stand-in for AnalyticsExtension. It
// records every call, answers `answer`, and hands status events queued with
// emitStatus() to the listener in the next update().

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/AnalyticsExtension.h"

namespace platform::runtime {

class RecordingAnalyticsExtension final : public AnalyticsExtension {
 public:
  std::string call(const std::string& function, const std::string& argument) override {
    calls.emplace_back(function, argument);
    return answer;
  }
  void emitStatus(std::string code, std::optional<std::string> level) {
    queued_.emplace_back(std::move(code), std::move(level));
  }
  void update() override {
    while (!queued_.empty()) {
      auto [code, level] = std::move(queued_.front());
      queued_.pop_front();
      if (listener_) listener_(code, level);
    }
  }

  std::vector<std::pair<std::string, std::string>> calls;  // function, argument
  std::string answer;

 private:
  std::deque<std::pair<std::string, std::optional<std::string>>> queued_;
};

}  // namespace platform::runtime
