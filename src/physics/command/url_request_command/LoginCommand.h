#pragma once
// LoginCommand ("LOGIN_URLREQUEST_COMMAND"): logs in with an account ({url, username, password}); the result
// is announced by the request layer's login completion, and a successful login is followed by the merge of
// the device's guest ("userDataMergeCommand" with the same body).

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class LoginCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
