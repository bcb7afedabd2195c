#pragma once
// AutoLoginCommand: logs the stored current user in again. The stored profile is announced at once, typed
// HeaderMediator::STORED_PROFILE so the header marks it offline, and announced so again after a network
// failure: the program works offline. The server's fresh profile confirms it; a refused key (`errcode` not
// 0) logs the user out, which starts the guest login. A reply that cannot be read, or whose `ret` is no
// verdict of the judge, counts as a network failure.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class AutoLoginCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;

 private:
  void announceStored();
  // `ret` is one of the result judge's verdicts (0 to 5).
  static bool judged(const platform::core::Value& reply);
};

}  // namespace physics
