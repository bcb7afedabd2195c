#pragma once
// QXSound: a sound of the resource manager, played so that the program
// knows the channel: every play enters a QXSoundChannel in the channel
// table, silent from the start while the program's sound is off.

#include <memory>
#include <optional>

#include "physics/media/SoundTransform.h"
#include "platform/runtime/Sound.h"
#include "platform/runtime/SoundChannel.h"

namespace physics {

class QXSound {
 public:
  // Wraps a stored sound (null: a sound that never plays).
  explicit QXSound(std::shared_ptr<platform::runtime::Sound> sound) : sound_(std::move(sound)) {}

  // Plays from `startMs`, `loops` rounds in all (0 and 1 play once), with
  // the transform's volume and pan. Gives the engine's channel, through
  // which the caller stops it, or null (no channel free, or no sound): then
  // nothing enters the table.
  std::shared_ptr<platform::runtime::SoundChannel> play(
      double startMs = 0, int loops = 0, std::optional<SoundTransform> transform = std::nullopt);
  // Playing time, ms (0 for no sound).
  double length() const { return sound_ ? sound_->lengthMs() : 0; }
  const std::shared_ptr<platform::runtime::Sound>& sound() const { return sound_; }

 private:
  std::shared_ptr<platform::runtime::Sound> sound_;
};

}  // namespace physics
