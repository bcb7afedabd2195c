/*
 * Routes a notification to the sound channel proxy by its type. Adding and removing pass on the
 * channel from the body, muting also sets the shared volume, and other types do nothing.
 */
#include "physics/command/media/DoSoundChannelCommand.h"

#include "physics/media/SoundChannelProxy.h"
#include "physics/media/SoundConst.h"
#include "platform/mvc/Facade.h"

namespace physics {

void DoSoundChannelCommand::execute(const platform::mvc::Notification& note) {
  auto proxy = facade().retrieveProxy<SoundChannelProxy>(SoundChannelProxy::NAME);
  if (!proxy) return;
  const std::string& type = note.getType();
  if (type == SoundConst::ADD) {
    proxy->addSoundChannel(note.getBody().object<QXSoundChannel>());
  } else if (type == SoundConst::REMOVE) {
    proxy->removeSoundChannel(note.getBody().object<QXSoundChannel>());
  } else if (type == SoundConst::SET_MUTE) {
    // The body says whether sound is on, so it is negated for setMute: true gives volume 1 and
    // unmutes, false gives volume 0 and mutes.
    bool on = note.getBody().value().toBool();
    SoundConst::setVolume(on ? 1 : 0);
    proxy->setMute(!on);
  }
}

}  // namespace physics
