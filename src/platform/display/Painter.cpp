#include "platform/display/Painter.h"

#include <algorithm>

namespace platform::display {

namespace {

std::optional<render::BatchRenderer::Clip> toClip(const std::optional<Rectangle>& r) {
  if (!r) return std::nullopt;
  return render::BatchRenderer::Clip{float(r->x), float(r->y), float(r->width), float(r->height)};
}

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
  bool clipChanged = stack_.back().clip != state_.clip;
  state_ = stack_.back();
  stack_.pop_back();
  if (clipChanged) renderer_->setClip(toClip(state_.clip));
}

void Painter::transform(const Matrix& local, double alpha, std::optional<render::BlendMode> blend) {
  state_.matrix = local.concat(state_.matrix);
  state_.alpha *= alpha;
  if (blend) state_.blend = *blend;
}

void Painter::clip(const Rectangle& local) {
  Rectangle onStage = state_.matrix.transformBounds(local);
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
    v[i].r = byte(((colors[i] >> 16) & 255) / 255.0 * a);
    v[i].g = byte(((colors[i] >> 8) & 255) / 255.0 * a);
    v[i].b = byte((colors[i] & 255) / 255.0 * a);
    v[i].a = byte(a);
  }
  renderer_->drawQuad(v, texture, state_.blend);
}

}  // namespace platform::display
