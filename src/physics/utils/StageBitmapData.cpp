/*
 * Checks the stage and the scale before taking a snapshot, so a refused request yields empty
 * pixels.
 */
#include "physics/utils/StageBitmapData.h"

#include <cmath>

#include "physics/data/AppStr.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Stage.h"

namespace physics {

platform::render::Pixels StageBitmapData::getStageBitmapData(double scale) {
  if (!AppStr::gpuStage() || !std::isfinite(scale) || scale <= 0) return {};
  // A scale of 0.0004 gives floor(0.8192) = 0 columns and is refused.
  if (std::floor(AppStr::W * scale) < 1 || std::floor(AppStr::H() * scale) < 1) return {};
  return platform::display::RenderTexture::snapshot(*AppStr::gpuStage(), scale, 0xFFFFFF);
}

}  // namespace physics
