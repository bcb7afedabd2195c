#pragma once
// ChangeEdituserCommand: edits the profile ({nickname, gender, schoolname, zhiwei}); once the server accepts,
// the current record takes the new values and the header shows them.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class ChangeEdituserCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
