/*
 * Ties one playing channel to the channel table through notifications, and keeps the volume that
 * muting takes away until it is given back or the channel is let go.
 */
#include "physics/media/QXSoundChannel.h"

#include "physics/data/AppStr.h"
#include "physics/media/SoundConst.h"
#include "platform/mvc/Facade.h"

namespace physics {

// channel_ is declared before keptVolume_, so it is already set when its volume is read; it must
// not be null.
QXSoundChannel::QXSoundChannel(std::shared_ptr<ISoundChannel> channel)
    : channel_(std::move(channel)), keptVolume_(channel_->volume()) {}

std::shared_ptr<QXSoundChannel> QXSoundChannel::create(std::shared_ptr<ISoundChannel> channel) {
  if (!channel) return nullptr;
  auto wrapper = std::shared_ptr<QXSoundChannel>(new QXSoundChannel(std::move(channel)));
  std::weak_ptr<QXSoundChannel> weak = wrapper;
  // The wrapper owns the channel and the channel owns this handler; a strong capture would keep
  // both alive in a cycle.
  wrapper->channel_->onComplete([weak] {
    if (auto self = weak.lock())
      platform::mvc::Facade::current().sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, self,
                                                        SoundConst::REMOVE);
  });
  platform::mvc::Facade::current().sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, wrapper,
                                                    SoundConst::ADD);
  return wrapper;
}

bool QXSoundChannel::mute() const { return SoundConst::volume() == 0; }

void QXSoundChannel::setMute(bool mute) {
  if (!channel_) return;
  if (mute) {
    // A second mute must not keep the silence as the volume to give back.
    if (!muted_) keptVolume_ = channel_->volume();
    channel_->setVolume(0);
    muted_ = true;
  } else {
    // Also runs for a channel that was not muted: right after create() it writes back the volume
    // just read.
    channel_->setVolume(keptVolume_);
    muted_ = false;
  }
}

void QXSoundChannel::dispose() {
  if (!channel_) return;
  channel_->stop();
  channel_->onComplete(nullptr);
  channel_.reset();
}

}  // namespace physics
