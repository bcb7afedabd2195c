/*
 * Carries drawing state down the display tree and turns local shapes into stage vertices for the
 * batch renderer. drawChild saves the state, enters the child's space, applies its clip and mask,
 * lets the child or its filter draw, and restores the state. The clip lives both in state_ and in
 * the renderer, so begin, clip and pop keep the two in step. Each push needs its pop, or later
 * siblings inherit the wrong space.
 */
#include "platform/display/Painter.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/FragmentFilter.h"

namespace platform::display {

namespace {

std::optional<render::BatchRenderer::Clip> toClip(const std::optional<Rectangle>& r) {
  if (!r) return std::nullopt;
  return render::BatchRenderer::Clip{float(r->x), float(r->y), float(r->width), float(r->height)};
}

// Rounds to the nearest step: 0.5 gives 128.
std::uint8_t byte(double v) { return std::uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

}  // namespace

void Painter::begin() {
  state_ = State();
  stack_.clear();
  renderer_->setClip(std::nullopt);
}

void Painter::push() { stack_.push_back(state_); }

void Painter::pop() {
  if (stack_.empty()) return;
  // Compared before the state is overwritten, so the renderer hears of a clip just when it really
  // changes.
  bool clipChanged = stack_.back().clip != state_.clip;
  state_ = stack_.back();
  stack_.pop_back();
  if (clipChanged) renderer_->setClip(toClip(state_.clip));
}

void Painter::transform(const Matrix& local, double alpha, std::optional<render::BlendMode> blend) {
  // The order matters: a point passes through the child's matrix first, then through everything
  // above it. Alphas multiply on the way down, so 0.5 inside 0.5 draws at 0.25.
  state_.matrix = local.concat(state_.matrix);
  state_.alpha *= alpha;
  if (blend) state_.blend = *blend;
}

void Painter::clip(const Rectangle& local) {
  Rectangle onStage = state_.matrix.transformBounds(local);
  // Intersecting means a nested clip can shrink the visible area but not widen it.
  state_.clip = state_.clip ? state_.clip->intersection(onStage) : onStage;
  renderer_->setClip(toClip(state_.clip));
}

void Painter::drawRect(const Rectangle& r, const Rectangle& uv, const std::uint32_t colors[4],
                       const double alphas[4], render::GpuTexture* texture) {
  if (state_.clip && state_.clip->isEmpty()) return;
  const double xs[4] = {r.x, r.right(), r.x, r.right()};
  const double ys[4] = {r.y, r.y, r.bottom(), r.bottom()};
  const double us[4] = {uv.x, uv.right(), uv.x, uv.right()};
  const double vs[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
  render::Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Point p = state_.matrix.transform(xs[i], ys[i]);
    double a = std::clamp(alphas[i] * state_.alpha, 0.0, 1.0);
    v[i].x = float(p.x);
    v[i].y = float(p.y);
    v[i].u = float(us[i]);
    v[i].v = float(vs[i]);
    // Colours are premultiplied: 0xFF8000 at alpha 0.5 becomes red 128, green 64, blue 0, alpha
    // 128.
    v[i].r = byte(((colors[i] >> 16) & 255) / 255.0 * a);
    v[i].g = byte(((colors[i] >> 8) & 255) / 255.0 * a);
    v[i].b = byte((colors[i] & 255) / 255.0 * a);
    v[i].a = byte(a);
  }
  renderer_->drawQuad(v, texture, state_.blend);
}

void Painter::drawTriangles(const render::Vertex* local, std::size_t vertexCount,
                            const std::uint16_t* indices, std::size_t indexCount,
                            render::GpuTexture* texture) {
  if (vertexCount == 0 || (state_.clip && state_.clip->isEmpty())) return;
  // The buffer is a member so its memory is reused from call to call.
  scratch_.resize(vertexCount);
  const Matrix& m = state_.matrix;
  double a = std::clamp(state_.alpha, 0.0, 1.0);
  // All four channels shrink alike, which keeps premultiplied colours consistent.
  auto scale = [a](std::uint8_t c) { return std::uint8_t(c * a + 0.5); };
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const render::Vertex& in = local[i];
    render::Vertex& out = scratch_[i];
    out.x = float(m.a * in.x + m.c * in.y + m.tx);
    out.y = float(m.b * in.x + m.d * in.y + m.ty);
    out.u = in.u;
    out.v = in.v;
    if (a >= 1) {
      out.r = in.r, out.g = in.g, out.b = in.b, out.a = in.a;
    } else {
      out.r = scale(in.r), out.g = scale(in.g), out.b = scale(in.b), out.a = scale(in.a);
    }
  }
  renderer_->drawTriangles(scratch_.data(), vertexCount, indices, indexCount, texture, state_.blend);
}

void Painter::drawChild(DisplayObject& child, const Matrix* local) {
  if (!child.visible() || child.alpha() <= 0 || child.isMask()) return;
  // A zero scale matters just when the child's own transform is used; a matrix passed in replaces
  // it.
  if (!local && (child.scaleX() == 0 || child.scaleY() == 0)) return;
  push();
  transform(local ? *local : child.transformationMatrix(), child.alpha(), child.blendMode());
  // Comes after transform because the clip rectangle is in the child's own coordinates.
  if (child.clipRect()) clip(*child.clipRect());
  // Held here: a handler run while drawing may change the child's mask.
  std::shared_ptr<DisplayObject> mask = child.mask();
  // Drawn before the content to open the mask and again afterwards to close it, both times with
  // the child's space current, since a free mask is placed relative to it.
  if (mask) drawMask(*mask, true);
  if (std::shared_ptr<FragmentFilter> filter = child.filter())
    filter->draw(*this, child);
  else
    child.render(*this);
  if (mask) drawMask(*mask, false);
  pop();
}

void Painter::drawMask(DisplayObject& mask, bool open) {
  if (open)
    renderer_->beginMask();
  else
    renderer_->beginUnmask();
  push();
  // A mask on the display list masks where it stands; a free one moves
  // with the object it masks.
  state_.matrix = mask.parent() ? mask.getTransformationMatrix(nullptr)
                                : mask.transformationMatrix().concat(state_.matrix);
  // Reset so that a faint or specially blended object does not alter the shape of its mask.
  state_.alpha = 1;
  state_.blend = render::BlendMode::Normal;
  // Rendered directly, because drawChild skips objects that serve as masks.
  mask.render(*this);
  pop();
  if (open)
    renderer_->endMask();
  else
    renderer_->endUnmask();
}

}  // namespace platform::display
