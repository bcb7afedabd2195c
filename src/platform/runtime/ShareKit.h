#pragma once
// ShareKit: the social login-and-sharing extension of the phones (platform
// ids: 1 Sina Weibo, 6 QQ Zone, 11 Twitter, 22 and 23 WeChat, 24 QQ). Every
// result arrives later through the listener, from update(), on the
// program's one thread: completion and error with a record, or cancel. The
// action texts are "1" authorisation, "8" user information and "100" the
// installed-client check. The user information carries, beside the
// platform's own fields, the access token of the authorisation as
// `accessToken`.

#include <functional>
#include <string>

#include "platform/core/Value.h"
#include "platform/runtime/Files.h"

namespace platform::runtime {

class ShareKit {
 public:
  struct Listener {
    std::function<void(int platform, const std::string& action, const core::Value& result)> onComplete;
    std::function<void(int platform, const std::string& action, const core::Value& error)> onError;
    std::function<void(int platform, const std::string& action)> onCancel;
  };

  virtual ~ShareKit() = default;
  void setPlatformActionListener(Listener listener) { listener_ = std::move(listener); }

  // Opens the extension (the sharing service's application key; none on Android).
  virtual void open(const std::string& appKey) = 0;
  // The platform's registration record (app_key, app_secret, redirect_url, app_id).
  virtual void setPlatformConfig(int platform, const core::Value& config) = 0;
  // A valid authorisation is stored; answered at once.
  virtual bool isAuthorized(int platform) = 0;
  virtual void authorize(int platform) = 0;
  virtual void getUserInfo(int platform) = 0;
  // Removes the stored authorisation (the extension's own spelling).
  virtual void cancelAuthorie(int platform) = 0;
  // Whether the platform's client is installed: completion "100" with `end`.
  virtual void getAnyInstalled(int platform) = 0;
  // A short message over the screen.
  virtual void toast(const std::string& text) = 0;
  // Joins a user group through its deep link; "ok" or the failure text.
  virtual std::string joinQQGroup(const std::string& link) = 0;
  // Shares a picture (encoded bytes, `extension` such as "jpg"); gives a text
  // that tells the user what became of it.
  virtual std::string sharePicture(const Bytes& picture, const std::string& extension) = 0;

  // Once per frame: delivers the results that have arrived.
  virtual void update() {}

 protected:
  Listener listener_;
};

}  // namespace platform::runtime
