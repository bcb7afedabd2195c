#include "platform/runtime/Sound.h"

#include <SDL_mixer.h>

namespace platform::runtime {

Sound::Sound(Mix_Chunk* chunk, int bytesPerMs) : chunk_(chunk), bytesPerMs_(bytesPerMs) {}

Sound::~Sound() {
  // Safe after the engine has closed: the mixer then has no channels to halt.
  if (chunk_) Mix_FreeChunk(chunk_);
}

double Sound::lengthMs() const {
  if (!chunk_ || bytesPerMs_ <= 0) return 0;
  return static_cast<double>(chunk_->alen) / bytesPerMs_;
}

}  // namespace platform::runtime
