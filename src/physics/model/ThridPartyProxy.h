#pragma once
// ThridPartyProxy ("thridPartyProxy"): the social-login platforms. It holds
// the sharing extension on the phones ("android", "ISO"; none on desktops,
// where no login button is offered) and the login buttons of the login
// popup: QQ, WeChat and Sina Weibo in Chinese on Android (on iOS QQ and
// WeChat join when the extension reports their clients installed), Twitter
// in English on the phones. A pressed button checks the network, asks the
// share mediator for that platform's login and closes the login popup.

#include <string>
#include <vector>

#include "physics/model/vo/ThridPartyLoginButtonVO.h"
#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"
#include "platform/runtime/ShareKit.h"

namespace physics {

class ThridPartyProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "thridPartyProxy";
  ThridPartyProxy() : Proxy(NAME) {}

  // The sharing extension; null on desktops and before the proxy registers.
  static platform::runtime::ShareKit* shareKit();

  void onRegister() override;
  // A new list, one entry per login button, in the order they were added.
  std::vector<ThridPartyLoginButtonVO> getLoginPlatsData();
  // Every completion the extension reports (in Chinese only): the
  // installed-client answers ("100") add the QQ (6) and WeChat (22) buttons.
  void onComplete(int platform, const std::string& action, const platform::core::Value& result);
  // The handler of every login button, given its label.
  void loginButtonTriggered(const std::string& label);

 private:
  struct Button {
    std::string up, down, label;
  };
  void addButton(const char* up, const char* down, const char* label);

  std::vector<Button> buttons_;
};

}  // namespace physics
