#pragma once
// ShareMediator ("ShareMediator"): the social-login bridge of the phones.
// It configures the sharing extension from the application folder's
// ShareKit.xml, runs the authorisation of the platform a login button asked
// for, turns the platform's user information into the login record the
// account server expects ({userId, userIcon, userName, nickname, token,
// accessToken}) and hands it to "appLoginCommand". Only one platform login
// runs at a time; a login asked for meanwhile is refused.
//
// ShareKit.xml ships without the maker's registrations: an attribute
// written "${key}" is read from the setting `key` (empty when unset).

#include <optional>
#include <string>
#include <vector>

#include "physics/model/PlatformLogin.h"
#include "platform/core/Value.h"
#include "platform/display/EventDispatcher.h"
#include "platform/mvc/Mediator.h"

namespace pugi {
class xml_document;
}

namespace physics {

class ShareMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = PlatformLogin::BRIDGE;
  static constexpr const char* CONFIG_FILE = "ShareKit.xml";
  // The waiting prompts: the authorisation's, and the one after an
  // Android authorisation while the user information comes.
  static constexpr double kAuthorisingMs = 99999, kLoggingInMs = 10000;
  // A return from the platform's app holds the authorisation this long.
  static constexpr double kActivateHoldMs = 2000;

  ShareMediator() : Mediator(NAME) {}

  // The login's state (PlatformLogin), under the names the bridge knows it by.
  static int shareKit_str() { return PlatformLogin::platformId(); }
  static void setShareKit_str(int id) { PlatformLogin::setPlatformId(id); }
  static void hideLoading() { PlatformLogin::hideLoading(); }
  static bool loginRunning() { return PlatformLogin::running(); }
  static void endLogin() { PlatformLogin::end(); }
  static void failLogin(const std::string& text = {}) { PlatformLogin::fail(text); }

  // The login record for a platform's user information, or none when the
  // user id cannot be taken from it (a QQ avatar address not ending in
  // "/<id>/<digits>"). `platform` 24 and 6 are QQ.
  static std::optional<platform::core::Value> loginRecord(int platform, const platform::core::Value& user);
  // A value of ShareKit.xml: the attribute as written, or the setting it
  // names ("${key}").
  static std::string configValue(const pugi::xml_document& doc, const char* element, const char* attribute);

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  bool authorizing() const { return authorizing_; }
  // The application became active (the user came back from the platform's app).
  void onActivate();

  // The extension's callbacks.
  void onShareComplete(int platform, const std::string& action, const platform::core::Value& result);
  void onShareError(int platform, const std::string& action, const platform::core::Value& error);
  void onShareCancel(int platform, const std::string& action);

 private:
  void startAuthorisation(int platform);
  void configureIos(const pugi::xml_document& doc);

  bool authorizing_ = false;
  platform::display::EventDispatcher::ListenerId activateId_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace physics
