/*
 * Forwards the ISoundChannel calls to an engine channel, so that the wrapper and the table need
 * not know the engine.
 */
#pragma once
// RuntimeSoundChannel: a channel of the sound engine seen as an ISoundChannel.

#include <memory>

#include "physics/media/ISoundChannel.h"
#include "platform/runtime/SoundChannel.h"

namespace physics {

class RuntimeSoundChannel : public ISoundChannel {
 public:
  // Shares ownership, so the engine's channel lives at least as long as this adapter. It must not
  // be null, since the calls go through it untested.
  explicit RuntimeSoundChannel(std::shared_ptr<platform::runtime::SoundChannel> channel)
      : channel_(std::move(channel)) {}
  double position() const override { return channel_->position(); }
  double volume() const override { return channel_->volume(); }
  void setVolume(double volume) override { channel_->setVolume(volume); }
  void stop() override { channel_->stop(); }
  void onComplete(std::function<void()> handler) override { channel_->onComplete(std::move(handler)); }
  const std::shared_ptr<platform::runtime::SoundChannel>& channel() const { return channel_; }

 private:
  std::shared_ptr<platform::runtime::SoundChannel> channel_;
};

}  // namespace physics
