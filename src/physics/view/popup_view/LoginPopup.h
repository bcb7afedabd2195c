#pragma once
// LoginPopup: the account entry point: a login pane (account and masked
// password), a registration pane that slides in from the right, a link to
// the forum's password-recovery page and a row of social-platform login
// buttons. It checks the typed texts and sends the login or registration
// command; the header mediator shows the results and, after a successful
// registration, closes the popup. Sizes are in stage units.

#include <memory>
#include <string>
#include <vector>

#include "physics/base/BaseToggleButton.h"
#include "physics/view/component/TextInputPassWord.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "physics/view/popup_view/RegisterView.h"
#include "platform/core/Value.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/ButtonGroup.h"

namespace physics {

class LoginPopup : public PopupViewAbstract {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::LoginPopup";
  // Seconds the panes take to slide.
  static constexpr double kSlideSeconds = 0.4;
  // Between the social-login buttons.
  static constexpr double kPlatsGap = 44;

  static std::shared_ptr<LoginPopup> create() { return make<LoginPopup>(); }
  // Makes the popup mediator build this popup on first need.
  static void registerPopupClass();
  // The login popup built last (null before the first, or once it is gone).
  static std::shared_ptr<LoginPopup> LOGIN_POPUP();

  // The check both panes run before anything is sent: empty when the
  // account (an e-mail address, or a name of word characters) and the
  // password (six word characters in a row somewhere) pass, else the texts
  // of what is wrong, the password's on a line of their own.
  static std::string checkInput(const std::string& account, const std::string& password);
  // The password's part of that check: empty when it passes, else the text of what is wrong.
  static std::string checkPassword(const std::string& password);

  // The social-login buttons, one per record ({label, defaultSkin, downSkin,
  // touchAble}; the skins are pictures of textureAtlas1); the caption and
  // its line show when there is at least one.
  void setLoginPlatsData(const std::vector<platform::core::Value>& records);
  const std::shared_ptr<platform::ui::ButtonGroup>& buttonGroupView() const { return buttonGroup_; }
  // Shows the caption over the social-login buttons and its line.
  void showThridPartyLoginInfo();
  // Closes LOGIN_POPUP when it is on the stage.
  void hideLoginPopup();
  // Back to the login pane at once, with the title and the title buttons of
  // a first opening.
  void knockDoor(const platform::core::Value& data = platform::core::Value::null()) override;

  // Slides the registration pane in (the register button) or out (the back button).
  void showRegisterView();
  void hideRegisterView();

  const std::shared_ptr<TextInputPassWord>& loginInput() const { return loginInput_; }
  // The registration pane, null until the register button was first pressed.
  const std::shared_ptr<RegisterView>& registerView() const { return registerView_; }
  const std::shared_ptr<BaseToggleButton>& forgotPasswordButton() const { return forgot_; }
  const std::shared_ptr<platform::display::TextField>& otherLoginCaption() const { return caption_; }
  const std::shared_ptr<platform::display::Image>& otherLoginLine() const { return line_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LoginPopup"; }

  LoginPopup() = default;

 protected:
  friend class PopupViewAbstract;  // make() builds it
  void build() override;

 private:
  void login(const std::string& account, const std::string& password);
  void registerUser(const std::string& email, const std::string& password);
  // The failure prompt of an invalid input; false when the input is valid.
  bool refused(const std::string& account, const std::string& password);
  void placeLoginPlats();
  void slide(const std::shared_ptr<platform::display::DisplayObject>& pane, double x);
  double bodyCentreX() const;

  std::shared_ptr<TextInputPassWord> loginInput_;
  std::shared_ptr<RegisterView> registerView_;
  std::shared_ptr<BaseToggleButton> forgot_;
  std::shared_ptr<platform::ui::ButtonGroup> buttonGroup_;
  std::shared_ptr<platform::display::TextField> caption_;
  std::shared_ptr<platform::display::Image> line_;
};

}  // namespace physics
