/*
 * Draws display objects into a GPU target and reads the pixels back. Each operation pushes its
 * target on the current renderer, works, and pops it again, so drawing can be nested inside a
 * frame; when there is no renderer or the push fails, it returns early with nothing to pop. draw()
 * and clear() also record the context generation, which contentLost() compares, and ask for a
 * redraw.
 */
#include "platform/display/RenderTexture.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/display/Redraw.h"
#include "platform/display/Stage.h"
#include "platform/render/BatchRenderer.h"

namespace platform::display {

namespace {

// Divides colour by alpha, rounding to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
// The cap at 255 catches a colour larger than its alpha.
render::Pixels unpremultiplied(render::Pixels p) {
  if (!p.premultiplied) return p;
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    unsigned a = p.rgba[i + 3];
    // Alpha 0 would divide by zero, and at 255 the division changes nothing.
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c)
      p.rgba[i + c] = std::uint8_t(std::min(255u, (p.rgba[i + c] * 255 + a / 2) / a));
  }
  p.premultiplied = false;
  return p;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, bool persistent) {
  auto target = render::RenderTarget::create(width, height);
  if (!target) return nullptr;
  return std::shared_ptr<RenderTexture>(new RenderTexture(std::move(target), persistent));
}

// The base class is initialised before the members, so target is still whole when its texture and
// size are read, and only then moved.
RenderTexture::RenderTexture(std::shared_ptr<render::RenderTarget> target, bool persistent)
    : Texture(target->texture(), {0, 0, double(target->width()), double(target->height())}, std::nullopt),
      target_(std::move(target)),
      persistent_(persistent) {}

RenderTexture::~RenderTexture() { target_->texture()->setRestore(nullptr); }

bool RenderTexture::contentLost() const {
  // Generation 0 marks a texture never drawn or cleared, which has no content to lose.
  return drawnGeneration_ != 0 && drawnGeneration_ != render::GpuTexture::contextGeneration();
}

void RenderTexture::setRedraw(std::function<void(RenderTexture&)> redraw) {
  redraw_ = std::move(redraw);
  if (!redraw_) {
    target_->texture()->setRestore(nullptr);
    return;
  }
  // The GPU texture lives no longer than this (the destructor takes the callback back).
  target_->texture()->setRestore([this] {
    if (!redraw_) return;
    clear();
    redraw_(*this);
  });
}

bool RenderTexture::draw(DisplayObject& object, const std::optional<Matrix>& matrix, double alpha,
                         std::optional<render::BlendMode> blend) {
  render::BatchRenderer* r = render::BatchRenderer::current();
  if (!r || !r->pushTarget(*target_)) return false;
  // Must follow the push, or it would wipe whatever target was active before.
  if (!persistent_) r->clear(0);
  Painter painter(*r);
  painter.begin();
  painter.transform(Matrix(), alpha, blend);
  painter.drawChild(object, matrix ? &*matrix : nullptr);
  r->popTarget();
  drawnGeneration_ = render::GpuTexture::contextGeneration();
  Redraw::request();
  return true;
}

void RenderTexture::clear(std::uint32_t argb) {
  render::BatchRenderer* r = render::BatchRenderer::current();
  if (!r || !r->pushTarget(*target_)) return;
  r->clear(argb);
  r->popTarget();
  drawnGeneration_ = render::GpuTexture::contextGeneration();
  Redraw::request();
}

render::Pixels RenderTexture::readPixels() {
  render::BatchRenderer* r = render::BatchRenderer::current();
  if (!r || !r->pushTarget(*target_)) return {};
  render::Pixels p = r->readPixels();
  r->popTarget();
  return unpremultiplied(std::move(p));
}

render::Pixels RenderTexture::snapshot(Stage& stage, double scale, std::uint32_t rgb) {
  // Rounds down: a 2048 × 1536 stage at scale 0.3 gives 614 × 460 pixels. A size that comes to 0
  // gets no target, and the result is empty.
  int w = int(std::floor(stage.stageWidth() * scale)), h = int(std::floor(stage.stageHeight() * scale));
  auto target = render::RenderTarget::create(w, h);
  render::BatchRenderer* r = render::BatchRenderer::current();
  if (!target || !r || !r->pushTarget(*target)) return {};
  r->clear(0xFF000000u | rgb);
  Painter painter(*r);
  painter.begin();
  Matrix m;
  // Maps stage units to the target's pixels, as the target has one unit a pixel.
  m.scale(scale, scale);
  painter.transform(m, 1, std::nullopt);
  stage.render(painter);
  render::Pixels p = r->readPixels();
  r->popTarget();
  return unpremultiplied(std::move(p));
}

}  // namespace platform::display
