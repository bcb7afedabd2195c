#pragma once
// AutoRegisterCommand ("quickLoginCommand"): the device's guest login. The
// first time, the guest's address is generated and stored, then registered;
// later it logs in with the stored address once the guest's server id is
// stored, and registers that address again while it is not (a registration
// that never got its answer). Both send the guest password
// (the `guestPassword` setting). While no account server is set, the
// device's offline guest (userid 0) is logged in at once instead.

#include <string>

#include "physics/command/url_request_command/AccountCommand.h"

namespace physics {

class AutoRegisterCommand : public AccountCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
  // A new guest address: "visit" and floor(r × 999999999), or on a
  // debugging build "QX" and floor(r × 9999999999) cut to a signed 32-bit
  // integer, then "@" and the `guestEmailDomain` setting; r in [0, 1).
  static std::string guestAddress(double r, bool debugBuild);
};

}  // namespace physics
