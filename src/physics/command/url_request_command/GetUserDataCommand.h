#pragma once
// GetUserDataCommand: fetches the current user's profile: "GET_USER_DATA_SUCCESSFULLY" with it.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class GetUserDataCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
