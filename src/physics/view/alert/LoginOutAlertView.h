#pragma once
// LoginOutAlertView: the logout question, titled with the "exit" text; OK
// sends "LOGIN_OUT", Cancel calls cancelButtonCallback.

#include "physics/view/alert/AlertViewAbstract.h"

namespace physics {

class LoginOutAlertView : public AlertViewAbstract {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.alert::LoginOutAlertView";
  LoginOutAlertView();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LoginOutAlertView"; }

 protected:
  void buttonTriggered(platform::display::Event& event) override;
};

}  // namespace physics
