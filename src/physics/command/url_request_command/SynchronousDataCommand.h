#pragma once
// SynchronousDataCommand ("SYNCHRONOUS_URLREQUEST_DATA_COMMAND", body:
// optional {`data`}): posts the data synchronisation to the account server
// and writes its outcome to the debug output only: no prompt, no
// notification of its own. Nothing in the program sends it; a network
// failure is announced by the request layer as for every request.

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class SynchronousDataCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
