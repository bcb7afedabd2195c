#pragma once
// StageBitmapData: a picture of the whole GPU stage for thumbnails of saved
// experiments (scale 0.15) and shared pictures (0.5).

#include "platform/render/Pixels.h"

namespace physics {

class StageBitmapData {
 public:
  // floor(2048 × scale) × floor(H × scale) pixels of the stage as shown,
  // opaque white where nothing is drawn. Empty without a GPU stage or a
  // renderer, or for a scale that gives no pixel.
  static platform::render::Pixels getStageBitmapData(double scale = 0.5);
};

}  // namespace physics
