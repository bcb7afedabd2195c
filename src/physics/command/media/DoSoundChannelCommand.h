#pragma once
// "doSoundChanelCommand": keeps the channel table of "soundChannelProxy".
//   type "add", body a shared_ptr<QXSoundChannel>: enters it;
//   type "remove", same body: releases it;
//   type "set_mute", body 1 or true (sound on) or 0 or false (sound off):
//     sets SoundConst::volume() and mutes or unmutes every live channel.
// Without the proxy nothing changes.

#include "platform/mvc/Command.h"

namespace physics {

class DoSoundChannelCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
