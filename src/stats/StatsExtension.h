#pragma once
// StatsExtension: the bridge to the analytics extension of the phones. Each
// action goes to the extension's one native function as the JSON text
// {"action": name, "params": record or null}; the extension's status events
// come back as callbacks: "onSensorChanged" with {x, y, z} (the
// magnetometer, values as texts) and "onBatteryChanged" with {lian}. Every
// launch of the program that carries arguments is passed on as
// "handleOpenURL".

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/runtime/AnalyticsExtension.h"
#include "platform/runtime/Invocation.h"

namespace physics {

class StatsExtension {
 public:
  using Completion = std::function<void(const std::string& name, const platform::core::Value& record)>;

  explicit StatsExtension(platform::runtime::AnalyticsExtension& extension);
  ~StatsExtension();
  StatsExtension(const StatsExtension&) = delete;
  StatsExtension& operator=(const StatsExtension&) = delete;

  // Every status event calls `complete`; the other two are not used.
  void setPlatformActionListener(Completion complete, std::function<void()> = {}, std::function<void()> = {});

  std::string initStats(int sessionContinueMillis = 60000, bool canAutoLocation = true, bool isDebug = false);
  std::string update();
  std::string resume();
  std::string pause();
  // `acc` goes along only when it is above 1.
  std::string onGroupEvent(const std::string& eventId, const std::string& label, int acc = 1);
  std::string addAlias(const std::string& userid);
  std::string removeAlias(const std::string& userid);
  std::string reportError(const std::string& error);
  std::string onKillProcess();
  std::string magInit();
  std::string magStart();
  std::string powerInit();
  void log(const std::string& mess);

  // The action text of an action (params null for none).
  static std::string actionText(const std::string& action, const platform::core::Value& params);
  // A status event: parsed and passed on, or dropped.
  void onStatus(const std::string& code, const std::optional<std::string>& level);

 private:
  std::string send(const std::string& action, const platform::core::Value& params);
  void onInvoke(const platform::runtime::Invocation::Arguments& arguments);

  platform::runtime::AnalyticsExtension& extension_;
  Completion complete_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace physics
