#pragma once
// AutoLoginCommand: logs the stored current user in again. The stored profile is announced at once, so the
// program works offline; the server's fresh profile (or its refusal) follows, and a network failure announces
// the stored profile once more.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class AutoLoginCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
