/*
 * Turns the map, its place and the scales into the fractions of the frame that the batch renderer
 * takes.
 */
#include "platform/display/DisplacementMapFilter.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

// The shift spans -128/256 to 127/256 of the scale, so half the larger scale bounds it: scales 25
// and -10 give 12.5, rounded up to 13.
double DisplacementMapFilter::padding() const {
  return std::ceil(std::max(std::abs(scaleX_), std::abs(scaleY_)) / 2);
}

render::BatchRenderer::Filter DisplacementMapFilter::describe(const Frame& f) const {
  render::BatchRenderer::Filter out;
  out.kind = render::BatchRenderer::Filter::Kind::Displacement;
  if (!map_ || !map_->gpu() || map_->width() <= 0 || map_->height() <= 0) return out;  // no map: no shift
  out.map = map_->gpu().get();
  Rectangle uv = map_->uv();
  out.mapUv[0] = float(uv.x);
  out.mapUv[1] = float(uv.y);
  out.mapUv[2] = float(uv.width);
  out.mapUv[3] = float(uv.height);
  // With the origin at 30, a map point of 20 and a frame 200 wide, the map's left edge is at 0.25.
  out.mapRect[0] = float((f.originX + mapPoint_.x) / f.width);
  out.mapRect[1] = float((f.originY + mapPoint_.y) / f.height);
  out.mapRect[2] = float(map_->width() / f.width);
  out.mapRect[3] = float(map_->height() / f.height);
  // (C − 128) / 256 × scale units = (c − 128/255) × 255/256 × scale, c = C / 255.
  out.shift[0] = float(scaleX_ * 255.0 / 256.0 / f.width);
  out.shift[1] = float(scaleY_ * 255.0 / 256.0 / f.height);
  out.componentX = componentX_;
  out.componentY = componentY_;
  return out;
}

}  // namespace platform::display
