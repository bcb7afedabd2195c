#pragma once
// AutoLoginCommand: logs the stored current user in again. The stored profile is announced at once, typed
// HeaderMediator::STORED_PROFILE so the header marks it offline, and announced so again after a network
// failure: the program works offline. The server's fresh profile confirms it; a refused key (`errcode` not
// 0) logs the user out, which starts the guest login.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class AutoLoginCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;

 private:
  void announceStored();
};

}  // namespace physics
