#pragma once
// AlertViewCommand: the one presenter of alerts and prompts. It shows one at
// a time, centred on the stage above everything in the upper layer (a new
// one replaces the old, whose callbacks never run), while the lower layer
// takes no touches. A prompt hides itself after showTime ms (1000 unless the
// caller gives another; ≤ 0 keeps it until hidden or replaced). All static;
// the state lives in the program's context.

#include <functional>
#include <memory>
#include <string>

#include "physics/view/alert/AlertViewAbstract.h"
#include "physics/view/alert/LoginOutAlertView.h"
#include "physics/view/alert/PromptsAlertView.h"
#include "platform/display/Sprite.h"

namespace physics {

class AlertViewCommand {
 public:
  // The alert shown now, or null.
  static std::shared_ptr<AlertViewAbstract> alertViewAbstract();
  // Shows `alert` (null: a new plain alert titled titleText, with OK and
  // Cancel) with bodyText. OK sends "ALERT_TOOL_OK_HANDLE" then calls
  // okButtonCallback and leaves the alert shown; Cancel hides it.
  static void show(std::shared_ptr<AlertViewAbstract> alert = nullptr, const std::string& titleText = {},
                   const std::string& bodyText = {}, std::function<void()> okButtonCallback = {});
  // Hides the shown alert (the lower layer takes touches again when no popup is open).
  static void hide();
  // Shows the prompt with a text and an optional picture (a face of
  // AlertIconAssets or its spinner) for showTime ms; after the timed hide
  // setTimeoutComplete runs, then `next` is shown. A pending timer only
  // hides the prompt it belongs to: when another alert stands by then it
  // stays, and `next` is not shown over it.
  static void popUpPrompts(const std::string& bodyText = {}, double showTime = 1000,
                           std::shared_ptr<platform::display::DisplayObject> bodyDisplayObject = nullptr,
                           std::function<void()> setTimeoutComplete = {},
                           std::shared_ptr<AlertViewAbstract> hideCompleteIsShowAnotherAlert = nullptr);
  // False (after a prompt of "android_not_link_net_tip") on Android without a network; true elsewhere.
  static bool checklinkNetAndAlert();

  // The prompt and the logout alert, made on first access.
  static std::shared_ptr<PromptsAlertView> promptsAlertView();
  static std::shared_ptr<LoginOutAlertView> quitAndSwitchUserAlertView();
  // The sprite that carries the shown alert (null before the first showing).
  static std::shared_ptr<platform::display::Sprite> nativeOverlay();
  // A hide timer is pending.
  static bool hideTimerPending();
};

}  // namespace physics
