#pragma once
// EyeAlertMediator ("eyeAlertMediator"): the eye menu. Fills its view from
// the configuration and shows it in a callout at a tool-bar button. Each row
// shows the real state of the world switch it sends (play, debug drawing,
// device gravity, force analysis), whoever changed it: the rows follow the
// world when the menu shows and after every send of their notifications.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physics/view/EyeAlertView.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class EyeAlertMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "eyeAlertMediator";
  // Fills the view from the configuration proxy ("configProxy").
  explicit EyeAlertMediator(std::shared_ptr<EyeAlertView> view = EyeAlertView::create());

  void onRegister() override;
  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  // Shows the menu in a callout pointing at origin (the same view each time).
  void show(const std::shared_ptr<platform::display::DisplayObject>& origin);
  // Sets every row to the state of what it controls, sending nothing.
  void syncRows();
  // The state of the world switch a notification name controls, when the world knows it.
  static std::optional<bool> worldState(const std::string& broadCastString);

  const std::shared_ptr<EyeAlertView>& view() const { return view_; }

 private:
  void setRowSilently(QXLabelToggleSwitch& row, bool on);
  std::shared_ptr<EyeAlertView> view_;
};

}  // namespace physics
