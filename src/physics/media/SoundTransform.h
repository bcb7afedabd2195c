#pragma once
// SoundTransform: the volume (0 silent .. 1 full) and pan (-1 left .. 1
// right) a sound starts with.

namespace physics {

struct SoundTransform {
  double volume = 1;
  double pan = 0;
};

}  // namespace physics
