#pragma once
// BitmapDataIso: a picture's alpha channel as a field the marching-squares
// tracer follows, so that a body can take the outline of a picture. The
// value is alphaThreshold − alpha, blended bilinearly between the four
// pixels around a point: negative over the opaque part, 0 on the outline.
// Units: px of the picture, (0, 0) its top-left pixel.

#include "platform/phys/geom/Bounds.h"
#include "platform/phys/march/IsoFunction.h"
#include "platform/render/Pixels.h"

namespace mech {

class BitmapDataIso : public platform::phys::IsoFunction {
 public:
  // The picture is read, not copied: it must outlive the iso function.
  explicit BitmapDataIso(const platform::render::Pixels& bitmap, double alphaThreshold = 128);

  const platform::render::Pixels& bitmap;
  // Alpha (0-255) at which a point lies on the outline.
  double alphaThreshold;
  // (0, 0, picture width, picture height).
  platform::phys::geom::Bounds bounds;

  // Negative inside the opaque part, positive outside. A point off the
  // picture is read at the nearest edge pixel; the neighbour beyond the last
  // column or row counts as fully transparent.
  double iso(double x, double y) const override;

 private:
  int alphaAt(int x, int y) const;
};

}  // namespace mech
