#pragma once
// AppLoginCommand ("appLoginCommand"): the login through a social platform.
// Posts the platform's user information ({uinfo}) unsigned; with a profile
// in the reply the login counts as a platform login, is announced and is
// followed by the guest merge. A reply without a profile ends the platform
// login with the failure prompt at once; a failed request ends it quietly.

#include <functional>
#include <string>

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class AppLoginCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
  // The server's name of a social platform id: 6, 24 "qq"; 1 "weibo";
  // 22, 23 "weixin"; 10 "facebook"; 11 "twitter"; any other "qq".
  static std::string platformName(int platformId);
  // The social-login bridge's current platform id (0 while there is no bridge).
  static void setPlatformSource(std::function<int()> source);
  static int platformId();
};

}  // namespace physics
