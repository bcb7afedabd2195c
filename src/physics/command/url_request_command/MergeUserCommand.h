#pragma once
// MergeUserCommand: after a login or registration, remembers the guest's server id (the guest's own
// registration) or merges the guest's data into the account that logged in, then deletes the guest files and
// fetches the merged profile. A guest's own login (the guest's server id is the logged-in id) sends nothing.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class MergeUserCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
