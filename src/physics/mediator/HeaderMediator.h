#pragma once
// HeaderMediator ("HeaderMediator"): wraps the header bar and is the one
// writer of the login state. At registration it logs the stored user in
// again or starts the guest login; it merges every profile the account
// server sends into the user record and stores it, sets the logged-in flag,
// reports logins to the analytics bridge and clears up on logout. The mute
// toggle follows the real sound switch, whoever changed it.

#include <memory>
#include <string>
#include <vector>

#include "physics/data/UserData.h"
#include "physics/view/HeaderView.h"
#include "platform/core/Value.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class HeaderMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "HeaderMediator";
  // The delay before "NOT_LOGIN_NOTIFICATION" opens the login popup, in ms.
  static constexpr double kLoginPopupDelayMs = 1000;
  // The type of a "LOGIN_SUCCESSFULLY" that shows the stored profile before
  // (or without) the server's word: the header marks it offline.
  static constexpr const char* STORED_PROFILE = "storedProfile";
  explicit HeaderMediator(std::shared_ptr<HeaderView> view);

  void onRegister() override;
  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  // The server answered for the shown profile: the offline mark goes.
  void confirmOnline();
  // Passes on to the view's changeState.
  void changePersonalViewState(const std::shared_ptr<UserData>& userData, bool isLogin = true);
  const std::shared_ptr<HeaderView>& view() const { return view_; }

  // Merges a profile into the current record (only the members it has),
  // with the login key the request layer kept aside for it, and stores it.
  static void mergeUserData(const platform::core::Value& data);
  // The analytics label of a login through `platform`; "" when none is sent.
  static std::string loginLabel(int platform);
  // Lists the kept records of the bench to clear on logout (the bench sets it).
  static void setBenchRecordsClearer(std::function<void()> clear);

 private:
  static platform::core::Value dataOf(const platform::mvc::Notification& note);
  void loginSucceeded(const platform::core::Value& data);
  void registered(const platform::core::Value& data);
  void failed(const std::string& text);
  void loginOut();
  void showMuteState();

  std::shared_ptr<HeaderView> view_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace physics
