#pragma once
// Sound: one decoded sound effect (MP3, WAV or OGG), ready to play through
// the SoundEngine. A sound that could not be decoded, or one loaded while no
// sound output exists at all, is empty: it has no length and never plays.

#include <memory>

struct Mix_Chunk;

namespace platform::runtime {

class Sound {
 public:
  explicit Sound(Mix_Chunk* chunk, int bytesPerMs);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  bool empty() const { return chunk_ == nullptr; }
  // Playing time, ms.
  double lengthMs() const;

  Mix_Chunk* chunk() const { return chunk_; }
  // Bytes of decoded audio per millisecond of the output format.
  int bytesPerMs() const { return bytesPerMs_; }

 private:
  Mix_Chunk* chunk_;
  int bytesPerMs_;
};

}  // namespace platform::runtime
