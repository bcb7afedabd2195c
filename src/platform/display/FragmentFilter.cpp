/*
 * Renders an object into an offscreen target, then draws that picture back as one quad through the
 * subclass's filter. The target is kept between draws and replaced only when the needed size
 * changes.
 */
#include "platform/display/FragmentFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"

namespace platform::display {

namespace {
// The largest picture a filter makes a side (GL ES 2 guarantees less, every
// driver we run on takes this much).
constexpr int kMaxSide = 4096;
}  // namespace

void FragmentFilter::draw(Painter& painter, DisplayObject& object) {
  Rectangle local = object.getBounds(&object);
  if (local.isEmpty()) return;
  const Matrix& m = painter.matrix();
  Rectangle box = m.transformBounds(local);
  double pad = padding();
  double x0 = std::floor(box.x - pad), y0 = std::floor(box.y - pad);
  // Rounding outward keeps partly covered edge pixels: a box from 10.3 to 30.3 with padding 2
  // starts at 8 and ends at 33, so w is 25.
  int w = std::clamp(int(std::ceil(box.right() + pad) - x0), 1, kMaxSide);
  int h = std::clamp(int(std::ceil(box.bottom() + pad) - y0), 1, kMaxSide);
  if (!target_ || target_->width() != w || target_->height() != h)
    target_ = render::RenderTarget::create(w, h);
  render::BatchRenderer& r = painter.renderer();
  if (!target_ || !r.pushTarget(*target_)) {
    object.render(painter);  // unfiltered rather than nothing
    return;
  }
  r.clear(0);
  Painter inner(r);
  inner.begin();
  Matrix shifted = m;
  shifted.translate(-x0, -y0);
  // The picture is made at alpha 1; the painter's alpha is applied once to the finished quad, so
  // overlapping children do not show through each other.
  inner.transform(shifted, 1, std::nullopt);
  object.render(inner);
  r.popTarget();

  Frame f{double(w), double(h), m.tx - x0, m.ty - y0};
  auto alpha = std::uint8_t(std::clamp(painter.alpha(), 0.0, 1.0) * 255 + 0.5);
  render::Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].x = float(x0 + (i % 2) * w);
    v[i].y = float(y0 + (i / 2) * h);
    v[i].u = float(i % 2);
    v[i].v = float(i / 2);
    // Colours are premultiplied, so alpha scales all four channels.
    v[i].r = v[i].g = v[i].b = v[i].a = alpha;
  }
  r.drawFiltered(v, target_->texture().get(), describe(f), painter.blend());
}

}  // namespace platform::display
