#pragma once
// ShowAdvertisingCommand: the start-up advert request (a step on every platform but "ISO", and the command of
// "showAdCommand"). Offline (no advert server set, the default) there is nothing to ask; the request itself
// joins with the online services.

#include "platform/mvc/Command.h"

namespace physics {

class ShowAdvertisingCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
