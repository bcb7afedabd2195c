#pragma once
// PopupViewMediator ("PopupViewMediator"): opens the shell's popups in
// answer to notifications. It holds one popup of each kind, made on first
// use by the factory the popup's own part of the program gives
// (setPopupClass) and kept for the program's life; before a popup that is
// not on the stage shows, its refresh step runs (knockDoor by default).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics/view/popup_view/PopupViewAbstract.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class PopupViewMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "PopupViewMediator";
  static constexpr const char* NOTES_BUTTON = "NOTES_BUTTON";
  static constexpr const char* LOCAL_EXPERIMENT_FILE_BUTTON = "LOCAL_EXPERIMENT_FILE_BUTTON";
  // The popup kinds: LoginPopup, PersonalCenterPopup, SettingPopup,
  // MyExperimentPopup, MyExperimentCreatePopup.
  enum class Kind { Login, PersonalCenter, Setting, MyExperiment, MyExperimentCreate };
  using Factory = std::function<std::shared_ptr<PopupViewAbstract>()>;
  using Refresh = std::function<void(PopupViewAbstract&)>;
  // Tells the mediator how to make a kind of popup and refresh it (empty: knockDoor()).
  static void setPopupClass(Kind kind, Factory factory, Refresh refresh = {});

  PopupViewMediator() : Mediator(NAME) {}
  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;

  // Opens the login popup.
  void showLoginRegister();
  // Starts the guest login ("quickLoginCommand").
  void showSelectLoginPopup();
  // The popup of a kind, made now when its class is known; null otherwise.
  std::shared_ptr<PopupViewAbstract> popup(Kind kind);
  // The login popup when it was made, else null.
  std::shared_ptr<PopupViewAbstract> loginPopup() const { return popups_[int(Kind::Login)]; }

 private:
  std::shared_ptr<PopupViewAbstract> open(Kind kind);
  void sendStats(const char* command, const char* label);
  std::array<std::shared_ptr<PopupViewAbstract>, 5> popups_;
};

}  // namespace physics
