#pragma once
// SettingPopup: the account settings list: the version, feedback, password
// change, about, the follow-us block and the switch-account button. The
// feedback, password and about rows slide their pane in from the right
// inside the popup; the back button slides it out again. The popup mediator
// shows or hides the password row and the switch-account button (hidden for
// the guest). Sizes are in stage units.

#include <memory>
#include <string>
#include <vector>

#include "physics/view/popup_view/AboutUsView.h"
#include "physics/view/popup_view/ChangePasswordView.h"
#include "physics/view/popup_view/ISettingPopup.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "physics/view/popup_view/UserFeedbackView.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"

namespace physics {

class SettingPopup : public PopupViewAbstract, public ISettingPopup {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::SettingPopup";
  static constexpr double kSlideSeconds = 0.4;

  static std::shared_ptr<SettingPopup> create() { return make<SettingPopup>(); }
  // Makes the popup mediator build this popup on first need.
  static void registerPopupClass();

  std::shared_ptr<platform::display::DisplayObject> changePasswordButton() override { return password_; }
  std::shared_ptr<platform::display::DisplayObject> logOutButton() override { return logOut_; }

  // Stacks the shown rows in a block centred in the body.
  void positionCoordinates();
  // Back to the list at once, with the switch-account button enabled
  // exactly while someone is logged in.
  void knockDoor(const platform::core::Value& data = platform::core::Value::null()) override;

  // The rows' actions, as their presses run them.
  void openFeedback();
  void openChangePassword();
  void openAbout();
  void switchAccount();
  // The back button's action: the pane out, the list in.
  void backToList();

  const std::shared_ptr<platform::ui::Button>& versionRow() const { return version_; }
  const std::shared_ptr<platform::ui::Button>& feedbackRow() const { return feedback_; }
  const std::shared_ptr<platform::ui::Button>& aboutRow() const { return about_; }
  const std::shared_ptr<platform::display::Sprite>& followUsBlock() const { return followUs_; }
  const std::shared_ptr<platform::ui::Button>& switchAccountButton() const { return logOut_; }
  // The panes, null until their row was first pressed.
  const std::shared_ptr<UserFeedbackView>& feedbackView() const { return feedbackView_; }
  const std::shared_ptr<ChangePasswordView>& changePasswordView() const { return passwordView_; }
  const std::shared_ptr<AboutUsView>& aboutUsView() const { return aboutView_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SettingPopup"; }

  SettingPopup() = default;

 protected:
  friend class PopupViewAbstract;
  void build() override;

 private:
  std::shared_ptr<platform::ui::Button> row(const std::string& key, bool arrow);
  void showPane(const std::shared_ptr<platform::display::DisplayObject>& pane, double drop, const char* titleKey);
  void slide(const std::shared_ptr<platform::display::DisplayObject>& target, double x);
  void sendStats(const char* label);
  double listX() const;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> panes() const;

  std::shared_ptr<platform::ui::Button> version_, feedback_, password_, about_, logOut_;
  std::shared_ptr<platform::display::Sprite> followUs_;
  std::shared_ptr<UserFeedbackView> feedbackView_;
  std::shared_ptr<ChangePasswordView> passwordView_;
  std::shared_ptr<AboutUsView> aboutView_;
};

}  // namespace physics
