#pragma once
// StatsMediator ("StatsMediator"): the analytics mediator of the phones. It
// starts the analytics bridge, relays the analytics notifications to it,
// sends "resume" and "pause" as the program gains and loses the focus, and
// connects the device sensors: magnetometer readings go to the magnetic
// field core (category "6", found by polling the GPU root every 1000 ms),
// battery reports go out as "mag.onBatteryChanged".

#include <memory>
#include <string>

#include "electricity/field/MagneticField_Update.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Value.h"
#include "platform/display/EventDispatcher.h"
#include "platform/mvc/Mediator.h"
#include "stats/StatsExtension.h"

namespace physics {

class StatsMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "StatsMediator";
  static constexpr const char* BATTERY_CHANGED = "mag.onBatteryChanged";
  static constexpr double kPollMs = 1000;
  // The setting that holds the deep link of the maker's user group.
  static constexpr const char* GROUP_LINK_SETTING = "qqGroupLink";

  // The bridge exists on "android" and "ISO" only.
  StatsMediator();
  ~StatsMediator() override;

  // Sends the "log" action through the registered mediator's bridge.
  static void log(const std::string& text);

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  void onActivate();
  void onDeactivate();
  // The bridge's completion: the sensor reports.
  void onSensor(const std::string& name, const platform::core::Value& record);

  StatsExtension* bridge() const { return bridge_.get(); }
  bool isStart() const { return isStart_; }
  const std::shared_ptr<electricity::MagneticField_Update>& magCore() const { return magCore_; }

 private:
  void pollMagCore();

  std::unique_ptr<StatsExtension> bridge_;
  bool isStart_ = false;
  std::shared_ptr<electricity::MagneticField_Update> magCore_;
  platform::core::TimerQueue::Id pollId_ = 0;
  platform::display::EventDispatcher::ListenerId activateId_ = 0, deactivateId_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace physics
