/*
 * Ties the analytics bridge to the application: notifications, focus changes and sensor reports
 * pass through here. Registration starts the session, listens for focus changes and takes the
 * bridge's reports; for category "6" it also polls until the magnetic field core exists, and only
 * then starts the magnetometer. Off the phones there is no bridge, and notifications and focus
 * changes are ignored. The focus listeners, the poll and the static log reach the mediator through
 * weak pointers, so they do not keep it alive.
 */
#include "stats/StatsMediator.h"

#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/model/ThridPartyProxy.h"
#include "physics/utils/OS.h"
#include "physics/view/GpuRoot.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/display/Event.h"
#include "platform/display/NativeStage.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/RuntimeServices.h"

namespace physics {

using platform::core::Value;

namespace {
// Kept in the current Context and held weakly, so log does nothing once the mediator is gone.
struct Registered {
  std::weak_ptr<StatsMediator> mediator;
};
Registered& registered() { return platform::core::Context::current().instance<Registered>(); }
// Undefined and null both become an empty text, so an absent field of a notification goes out as
// an empty string.
std::string text(const Value& v) {
  return v.isString() ? v.asString() : v.isUndefined() || v.isNull() ? std::string() : v.toString();
}
}  // namespace

StatsMediator::StatsMediator() : Mediator(NAME) {
  if (OS::isMobile())
    bridge_ = std::make_unique<StatsExtension>(platform::runtime::RuntimeServices::instance().analytics());
}

StatsMediator::~StatsMediator() = default;

void StatsMediator::log(const std::string& message) {
  if (auto me = registered().mediator.lock(); me && me->bridge_) me->bridge_->log(message);
}

std::vector<std::string> StatsMediator::listNotificationInterests() const {
  return {AppStr::SEND_STATS, AppStr::REPORT_ERROR, AppStr::JOIN_QQ_GROUP,
          AppStr::ADD_ALIAS,  AppStr::REMOVE_ALIAS, AppStr::EXIT_STATS};
}

void StatsMediator::onRegister() {
  // shared_from_this needs a shared_ptr that already owns the mediator, so this step cannot move
  // into the constructor.
  registered().mediator = std::static_pointer_cast<StatsMediator>(shared_from_this());
  if (!bridge_) return;
  bridge_->initStats();
  bridge_->update();
  std::weak_ptr<StatsMediator> self = registered().mediator;
  if (AppStr::nativeStage()) {
    activateId_ = AppStr::nativeStage()->addEventListener(platform::display::Event::ACTIVATE,
                                                          [self](platform::display::Event&) {
                                                            if (auto me = self.lock()) me->onActivate();
                                                          });
    deactivateId_ = AppStr::nativeStage()->addEventListener(platform::display::Event::DEACTIVATE,
                                                            [self](platform::display::Event&) {
                                                              if (auto me = self.lock()) me->onDeactivate();
                                                            });
  }
  // Registration counts as gaining the focus: "resume" goes out at once, after initStats and
  // update, and an ACTIVATE event that follows is ignored because isStart_ is already set.
  onActivate();
  bridge_->setPlatformActionListener([self](const std::string& name, const Value& record) {
    if (auto me = self.lock()) me->onSensor(name, record);
  });
  const std::string& cateid = VersionData::getInstance().cateid();
  if (cateid == "6") {
    if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
      pollId_ = timers->setInterval(
          kPollMs,
          [self] {
            if (auto me = self.lock()) me->pollMagCore();
          },
          alive_);
  }
  // Category "6" gets this and the magnetometer poll, category "1" only this.
  if (cateid == "1" || cateid == "6") bridge_->powerInit();
}

void StatsMediator::onRemove() {
  if (AppStr::nativeStage()) {
    if (activateId_)
      AppStr::nativeStage()->removeEventListener(platform::display::Event::ACTIVATE, activateId_);
    if (deactivateId_)
      AppStr::nativeStage()->removeEventListener(platform::display::Event::DEACTIVATE, deactivateId_);
  }
  // Zero stands for no listener, so a second removal does not try to remove these again.
  activateId_ = deactivateId_ = 0;
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>()) timers->cancel(pollId_);
}

// Runs only from the timer that onRegister sets after its bridge check, which is why bridge_ is
// not tested here.
void StatsMediator::pollMagCore() {
  auto root = facade().retrieveMediator<GpuMainMediator>(GpuMainMediator::NAME);
  // The GPU view or its field may not exist yet; the timer then tries again after another kPollMs.
  if (!root || !root->view() || !root->view()->JVX_mag_field) return;
  magCore_ = root->view()->JVX_mag_field;
  bridge_->magInit();
  bridge_->magStart();
  // Ends the poll at the first success, so that magInit and magStart are not sent again on every
  // tick.
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>()) timers->cancel(pollId_);
}

// isStart_ pairs the two actions: two ACTIVATE events in a row send one "resume", and a "pause"
// goes out only after a "resume".
void StatsMediator::onActivate() {
  if (isStart_ || !bridge_) return;
  isStart_ = true;
  bridge_->resume();
}

void StatsMediator::onDeactivate() {
  if (!isStart_ || !bridge_) return;
  isStart_ = false;
  bridge_->pause();
}

void StatsMediator::onSensor(const std::string& name, const Value& record) {
  if (name == "onSensorChanged") {
    // Readings are dropped until the poll has found the core.
    if (!magCore_) return;
    try {
      // Only x is used. stod throws on a text such as "" or "abc"; the catch turns that into a
      // printed line, so a bad reading does not throw out of the callback.
      magCore_->freshMag(std::stod(text(record["x"])));
    } catch (const std::exception&) {
      Printer::print("StatsMediator", "a magnetometer reading that is no number");
    }
  } else if (name == "onBatteryChanged") {
    sendNotification(BATTERY_CHANGED, text(record["lian"]));
  }
}

void StatsMediator::handleNotification(const platform::mvc::Notification& note) {
  // Without a bridge the group join is ignored too, although it goes through the kit and not the
  // bridge.
  if (!bridge_) return;
  const std::string& name = note.getName();
  const Value& body = note.getBody().value();
  if (name == AppStr::SEND_STATS) {
    bridge_->onGroupEvent(text(body["command"]), text(body["label"]));
  } else if (name == AppStr::REPORT_ERROR) {
    bridge_->reportError(text(body["error"]));
  } else if (name == AppStr::ADD_ALIAS) {
    bridge_->addAlias(text(body["id"]));
  } else if (name == AppStr::REMOVE_ALIAS) {
    bridge_->removeAlias(text(body["id"]));
  } else if (name == AppStr::EXIT_STATS) {
    bridge_->onKillProcess();
  } else if (name == AppStr::JOIN_QQ_GROUP) {
    auto* kit = ThridPartyProxy::shareKit();
    if (!kit) return;
    const std::string answer = kit->joinQQGroup(platform::core::Settings::instance().get(GROUP_LINK_SETTING));
    // The answer "ok" shows the success message; another answer is shown as it came.
    kit->toast(answer == "ok" ? "加群成功" : answer);
  }
}

}  // namespace physics
