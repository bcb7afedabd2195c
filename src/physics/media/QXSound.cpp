/*
 * Plays a sound on the engine and enters a wrapper for its channel, while the caller gets the
 * engine's own channel back.
 */
#include "physics/media/QXSound.h"

#include "physics/media/QXSoundChannel.h"
#include "physics/media/RuntimeSoundChannel.h"
#include "physics/media/SoundConst.h"
#include "platform/runtime/SoundEngine.h"

namespace physics {

std::shared_ptr<platform::runtime::SoundChannel> QXSound::play(double startMs, int loops,
                                                               std::optional<SoundTransform> transform) {
  if (!sound_) return nullptr;
  SoundTransform t = transform.value_or(SoundTransform{});
  auto channel = platform::runtime::SoundEngine::instance().play(sound_, startMs, loops, t.volume, t.pan);
  if (!channel) return nullptr;
  auto wrapper = QXSoundChannel::create(std::make_shared<RuntimeSoundChannel>(channel));
  // create() has read the channel's volume by now, so a sound started while muted still has a
  // volume to return to.
  wrapper->setMute(SoundConst::volume() == 0);
  return channel;
}

}  // namespace physics
