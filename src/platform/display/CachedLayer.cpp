#include "platform/display/CachedLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Painter.h"
#include "platform/render/BatchRenderer.h"

namespace platform::display {

void CachedLayer::render(Painter& painter, bool still, const std::function<Rectangle()>& bounds,
                         const std::function<void(Painter&)>& drawContent) {
  shownFromPicture_ = false;
  render::BatchRenderer& r = painter.renderer();
  const Key key{painter.matrix(),    painter.alpha(),     r.pixelWidth(), r.pixelHeight(),
                r.stageWidth(),      r.stageHeight(),     render::GpuTexture::contextGeneration()};
  // Only what is drawn straight into the window, over what is below it.
  const bool cacheable = r.drawingToWindow() && painter.blend() == render::BlendMode::Normal &&
                         key.pixelWidth > 0 && key.pixelHeight > 0;
  // A layer that moves on the stage (a bench dragged) is drawn itself until it stands.
  const bool standing = key == lastKey_;
  lastKey_ = key;
  if (!cacheable || !still || !standing) {
    kept_ = false;
    drawContent(painter);
    return;
  }
  if (!kept_ || !(key == key_)) {
    const Rectangle box = bounds();
    kept_ = !box.isEmpty() && make(painter, key, box, drawContent);
    if (!kept_) {
      drawContent(painter);
      return;
    }
  }
  if (shown_.isEmpty()) return;
  // One rectangle of window pixels, each showing its texel.
  const double sx = key.stageWidth / key.pixelWidth, sy = key.stageHeight / key.pixelHeight;
  const double u0 = shown_.x / key.pixelWidth, u1 = shown_.right() / key.pixelWidth;
  // Rows laid as the window's: the picture samples upside down.
  const double v0 = 1 - shown_.y / key.pixelHeight, v1 = 1 - shown_.bottom() / key.pixelHeight;
  const float x0 = float(shown_.x * sx), x1 = float(shown_.right() * sx);
  const float y0 = float(shown_.y * sy), y1 = float(shown_.bottom() * sy);
  render::Vertex corners[4];
  const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  const double us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    corners[i].x = xs[i];
    corners[i].y = ys[i];
    corners[i].u = float(us[i]);
    corners[i].v = float(vs[i]);
    corners[i].r = corners[i].g = corners[i].b = corners[i].a = 255;
  }
  r.drawQuad(corners, shownTexture_ ? shownTexture_.get() : target_->texture().get(), render::BlendMode::Normal);
  shownFromPicture_ = true;
}

bool CachedLayer::make(Painter& painter, const Key& key, const Rectangle& bounds,
                       const std::function<void(Painter&)>& drawContent) {
  render::BatchRenderer& r = painter.renderer();
  if (!target_ || target_->width() != key.pixelWidth || target_->height() != key.pixelHeight) {
    target_ = render::RenderTarget::create(key.pixelWidth, key.pixelHeight);
    if (!target_) return false;
    // Texels land on pixels one to one.
    target_->texture()->setSmoothing(false);
  }
  // Stage units to window pixels, after the content's own transform.
  Matrix toPixels = key.matrix;
  toPixels.scale(key.pixelWidth / double(key.stageWidth), key.pixelHeight / double(key.stageHeight));
  // The box of the content in window pixels, widened to whole pixels (and
  // one more for the rim of smoothed pictures), within the window.
  Rectangle box = toPixels.transformBounds(bounds);
  const double left = std::max(0.0, std::floor(box.x) - 1), top = std::max(0.0, std::floor(box.y) - 1);
  const double right = std::min(double(key.pixelWidth), std::ceil(box.right()) + 1);
  const double bottom = std::min(double(key.pixelHeight), std::ceil(box.bottom()) + 1);
  shown_ = right > left && bottom > top ? Rectangle{left, top, right - left, bottom - top} : Rectangle{};
  if (!r.pushTarget(*target_, true)) return false;
  r.clear(0);
  Painter inner(r);
  inner.begin();
  inner.transform(toPixels, key.alpha, render::BlendMode::Normal);
  drawContent(inner);
  r.popTarget();
  // Shown from a copy: drawing the target's own texture would hold every
  // frame until the driver has drawn all that came before it.
  shownTexture_ = r.copyOf(*target_);
  key_ = key;
  return true;
}

}  // namespace platform::display
