/*
 * Follows one mixer channel and works out the play position from the clock, not from the mixer.
 * While mixChannel_ is 0 or more, volume and pan reach the mixer; release() sets it to -1 and
 * freezes the position, and later calls change only the stored values.
 */
#include "platform/runtime/SoundChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Sound.h"

namespace platform::runtime {

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, int mixChannel, double startMs, int plays,
                           double startedAt)
    : sound_(std::move(sound)),
      mixChannel_(mixChannel),
      startMs_(startMs),
      plays_(plays),
      startedAt_(startedAt) {}

SoundChannel::~SoundChannel() {
  if (mixChannel_ >= 0) Mix_HaltChannel(mixChannel_);
  if (offsetChunk_) Mix_FreeChunk(offsetChunk_);  // frees only the header: the samples are the sound's
}

// Example: a 1000 ms sound started at 200 with plays_ 2 has rounds of 800 ms, so 900 ms elapsed
// gives 200 + 100 = 300, and 1600 or more gives 1000.
double SoundChannel::positionAt(double now) const {
  double length = sound_->lengthMs();
  double round = length - startMs_;
  if (round <= 0) return length;
  double elapsed = std::max(0.0, now - startedAt_);
  if (plays_ == 0 || elapsed < round * plays_) return startMs_ + std::fmod(elapsed, round);
  return length;
}

double SoundChannel::position() const {
  if (mixChannel_ < 0) return frozenPosition_;
  double now = SDL_GetTicks64();
  return positionAt(now);
}

void SoundChannel::setVolume(double volume) {
  volume_ = volume;
  if (mixChannel_ >= 0)
    Mix_Volume(mixChannel_, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void SoundChannel::setPan(double pan) {
  pan_ = std::clamp(pan, -1.0, 1.0);
  if (mixChannel_ < 0) return;
  // Only the side away from the pan is lowered: 0.5 gives left 128 and right 255.
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan_)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan_)));
  // Both at 255 removes the panning effect altogether.
  Mix_SetPanning(mixChannel_, left, right);
}

void SoundChannel::stop() {
  if (mixChannel_ < 0) return;
  release(false, SDL_GetTicks64());
}

void SoundChannel::release(bool completed, double now) {
  frozenPosition_ = completed ? sound_->lengthMs() : positionAt(now);
  int channel = mixChannel_;
  mixChannel_ = -1;
  completed_ = completed;
  // A completed sound has already ended in the mixer, so only an early stop needs the halt.
  if (!completed) Mix_HaltChannel(channel);
}

}  // namespace platform::runtime
