#pragma once
// ShowAdvertisingCommand: the start-up advert request (a step on every platform but "ISO", and the command of
// "showAdCommand"): asks the advert service (the `advertServer` setting) and hands its reply to
// AdvertisingProxy::showpic. Without that setting nothing is asked.

#include "platform/mvc/Command.h"

namespace physics {

class ShowAdvertisingCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
