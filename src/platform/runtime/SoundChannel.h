#pragma once
// SoundChannel: one sound playing, from SoundEngine::play(). Its owner may
// change its volume and pan or stop it; when the sound plays to its end the
// completion handler runs in the next SoundEngine::update(). A channel
// stopped by its owner never completes, and keeps the position it had.

#include <functional>
#include <memory>

struct Mix_Chunk;

namespace platform::runtime {

class Sound;

class SoundChannel {
 public:
  SoundChannel(std::shared_ptr<Sound> sound, int mixChannel, double startMs, int plays, double startedAt);
  ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Play position within the sound, ms (within the current round of a
  // looping sound); frozen once the channel has stopped or completed.
  double position() const;
  // 0 silent .. 1 full; kept as set, while the output is limited to 0..1.
  double volume() const { return volume_; }
  void setVolume(double volume);
  // -1 left .. 0 centre .. 1 right.
  double pan() const { return pan_; }
  void setPan(double pan);
  // Stops at once; no completion follows.
  void stop();
  // Still sounding (neither stopped nor completed).
  bool playing() const { return mixChannel_ >= 0; }
  bool completed() const { return completed_; }
  // Runs once, in SoundEngine::update(), when the sound has played to its end.
  void onComplete(std::function<void()> handler) { onComplete_ = std::move(handler); }

 private:
  friend class SoundEngine;
  double positionAt(double now) const;
  void release(bool completed, double now);

  std::shared_ptr<Sound> sound_;
  Mix_Chunk* offsetChunk_ = nullptr;  // the sound from its start position, when that is not 0
  int mixChannel_;
  double startMs_;
  int plays_;  // rounds in all; 0 means without end
  double startedAt_;
  double frozenPosition_ = 0;
  double volume_ = 1;
  double pan_ = 0;
  bool completed_ = false;
  std::function<void()> onComplete_;
};

}  // namespace platform::runtime
