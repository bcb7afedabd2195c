#pragma once
// RegisterCommand: registers an account ({url, email, password}): "REGISTER_SUCCESSFULLY" with the new
// profile, then the guest merge and the profile fetch; a refusal is " registerFailure" with the reply. The
// merge's body carries no password. A refused registration of the guest's own address forgets that address.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class RegisterCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;

 private:
  void forgetRefusedGuest();
};

}  // namespace physics
