/*
 * Puts one alert at a time on a shared overlay sprite and tracks it, together with the prompt's
 * hide timer, in a Presenter held by the current context. show() replaces the overlay's content,
 * reports the overlay to ModalLayers and wires the alert's two callbacks; hide() undoes the
 * display part. popUpPrompts() builds on both: it reuses the one prompt, then starts a timer that
 * compares showing numbers before hiding anything.
 */
#include "physics/view/alert/AlertViewCommand.h"

#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "physics/utils/AndroidTool.h"
#include "physics/utils/OS.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::core::TimerQueue;

namespace {
struct Presenter {
  std::shared_ptr<AlertViewAbstract> current;
  std::shared_ptr<platform::display::Sprite> overlay;
  std::shared_ptr<PromptsAlertView> prompt;
  std::shared_ptr<LoginOutAlertView> logout;
  TimerQueue::Id timer = 0;
  // Counts showings, so a timer knows whether its prompt still stands.
  std::uint64_t shown = 0;
  // Passed to the queue along with the hide timer; it is owned by the Presenter, and its value is
  // not read here.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
Presenter& presenter() { return platform::core::Context::current().instance<Presenter>(); }
TimerQueue* timers() { return platform::core::Context::current().find<TimerQueue>(); }

void cancelTimer(Presenter& p) {
  if (p.timer)
    if (auto* queue = timers()) queue->cancel(p.timer);
  // Reset even when no queue exists, since 0 is what hideTimerPending() reads as no timer.
  p.timer = 0;
}
}  // namespace

std::shared_ptr<AlertViewAbstract> AlertViewCommand::alertViewAbstract() { return presenter().current; }

std::shared_ptr<platform::display::Sprite> AlertViewCommand::nativeOverlay() { return presenter().overlay; }

bool AlertViewCommand::hideTimerPending() { return presenter().timer != 0; }

std::shared_ptr<PromptsAlertView> AlertViewCommand::promptsAlertView() {
  auto& p = presenter();
  if (!p.prompt) p.prompt = AlertViewAbstract::make<PromptsAlertView>();
  return p.prompt;
}

std::shared_ptr<LoginOutAlertView> AlertViewCommand::quitAndSwitchUserAlertView() {
  auto& p = presenter();
  if (!p.logout) p.logout = AlertViewAbstract::make<LoginOutAlertView>();
  return p.logout;
}

void AlertViewCommand::show(std::shared_ptr<AlertViewAbstract> alert, const std::string& titleText,
                            const std::string& bodyText, std::function<void()> okButtonCallback) {
  auto& p = presenter();
  if (!alert) alert = AlertViewAbstract::make<AlertViewAbstract>(titleText);
  p.current = alert;
  // Counted on each showing, even of the same object: the prompt is reused, so comparing pointers
  // could not tell two showings apart.
  ++p.shown;
  alert->updateBodyTextField({});
  alert->updateBodyTextField(bodyText);

  if (!p.overlay) {
    p.overlay = platform::display::Sprite::create();
    p.overlay->setName("alertOverlay");
  }
  p.overlay->removeChildren();
  // The overlay's origin is the centre point and the alert's pivot is its own middle, so position
  // 0, 0 centres it. An alert of 550 × 461 gets the pivot 275, 230.5.
  p.overlay->setX(1024);
  p.overlay->setY(AppStr::H() / 2.0);
  if (auto top = ModalLayers::top()) top->addChild(p.overlay);
  ModalLayers::opened(p.overlay.get());

  // The same alert object can be shown again, so what an earlier showing may have left in alpha,
  // scale and rotation is reset.
  alert->setAlpha(1);
  alert->setScale(1);
  alert->setRotation(0);
  alert->setPivotX(alert->bgW / 2);
  alert->setPivotY(alert->bgH / 2);
  alert->setX(0);
  alert->setY(0);
  p.overlay->addChild(alert);

  // The callback is stored in the alert itself; a shared pointer captured there would keep the
  // alert alive for good.
  std::weak_ptr<AlertViewAbstract> weak = alert;
  alert->okButtonCallback = [weak, callback = std::move(okButtonCallback)] {
    if (auto shown = weak.lock())
      platform::mvc::Facade::current().sendNotification(AppStr::ALERT_TOOL_OK_HANDLE,
                                                        shown->sendNotificationData, shown->type);
    if (callback) callback();
  };
  alert->cancelButtonCallback = [] { hide(); };
}

void AlertViewCommand::hide() {
  auto& p = presenter();
  if (p.overlay) {
    p.overlay->removeChildren();
    p.overlay->removeFromParent();
  }
  p.current = nullptr;
  ModalLayers::closed(p.overlay.get());
}

void AlertViewCommand::popUpPrompts(const std::string& bodyText, double showTime,
                                    std::shared_ptr<platform::display::DisplayObject> bodyDisplayObject,
                                    std::function<void()> setTimeoutComplete,
                                    std::shared_ptr<AlertViewAbstract> next) {
  auto& p = presenter();
  if (p.current) hide();
  auto prompt = promptsAlertView();
  // The text goes in before the picture: updateBodyDisplayObject needs the text's height to centre
  // the pair.
  show(prompt, {}, bodyText);
  if (bodyDisplayObject) {
    prompt->updateBodyDisplayObject(std::move(bodyDisplayObject));
  } else if (auto old = prompt->bodyDisplayObject()) {
    old->removeFromParent();  // no picture asked for: none of an earlier prompt stays
  }
  // Drops the earlier prompt's timer with its completion and follow-up alert, even when the new
  // prompt sets no timer of its own.
  cancelTimer(p);
  if (showTime <= 0) return;
  auto* queue = timers();
  if (!queue) return;
  const std::uint64_t mine = p.shown;
  p.timer = queue->setTimeout(
      showTime,
      [mine, complete = std::move(setTimeoutComplete), next = std::move(next)] {
        auto& state = presenter();
        // Cleared before complete runs, because complete may open another prompt whose new timer
        // id must not be overwritten.
        state.timer = 0;
        // Only the prompt this timer belongs to is hidden; a later alert stays.
        const bool mineShown = state.current && state.shown == mine;
        const bool otherShown = state.current && !mineShown;
        if (mineShown) hide();
        if (complete) complete();
        if (next && !otherShown) show(next);
      },
      p.alive);
}

bool AlertViewCommand::checklinkNetAndAlert() {
  if (OS::osType() == OS::ANDROID && !AndroidTool::getInstance().isConnected()) {
    popUpPrompts(Locale::getInstance().getProperty("android_not_link_net_tip"), 1000);
    return false;
  }
  return true;
}

}  // namespace physics
