#pragma once
// AnalyticsExtension: the analytics native extension of the phones
// ("com.stats.ane.StatsExtension"). It offers one native function,
// "StatsUtils", taking one text (an action as JSON) and giving a text, and
// it reports device sensors as status events: a code ("STATS_MAG",
// "STATS_BATTERY") and a level text holding JSON, or none.

#include <functional>
#include <optional>
#include <string>

namespace platform::runtime {

class AnalyticsExtension {
 public:
  using StatusListener =
      std::function<void(const std::string& code, const std::optional<std::string>& level)>;
  static constexpr const char* kId = "com.stats.ane.StatsExtension";
  static constexpr const char* kFunction = "StatsUtils";

  virtual ~AnalyticsExtension() = default;
  // Calls the native function `function` with one text argument.
  virtual std::string call(const std::string& function, const std::string& argument) = 0;
  void setStatusListener(StatusListener listener) { listener_ = std::move(listener); }
  // Once per frame: delivers the status events that have arrived.
  virtual void update() {}

 protected:
  StatusListener listener_;
};

// On a desktop: every action goes to the log and gives an empty text; there
// is no magnetometer and no battery report, so no status event ever comes.
class DesktopAnalyticsExtension final : public AnalyticsExtension {
 public:
  std::string call(const std::string& function, const std::string& argument) override;
};

}  // namespace platform::runtime
