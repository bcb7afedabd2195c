#pragma once
// ChangePasswordCommand: changes the password ({oldpassword, newpassword}) and prompts the outcome.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class ChangePasswordCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
