/*
 * Turns quads, images and rectangles into premultiplied vertices in the batch's own units, grouped
 * into runs that share a texture. The three public adders differ in how they find the box, texture
 * coordinates and corner colours; corners() then builds the four vertices and add() files them
 * under a run. render() draws the runs in the order they were added. The vertices, indices and
 * runs must grow and be emptied together, because a run finds its share of both arrays by quad
 * number.
 */
#include "platform/display/QuadBatch.h"

#include <algorithm>

#include "platform/display/ContentHash.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"

namespace platform::display {

namespace {

// A draw takes at most 65535 vertices (16-bit indices): 16383 quads.
constexpr std::size_t kMaxRunQuads = 16383;

// Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 128, and 1 gives 255.5, cut to
// 255.
std::uint8_t byte(double v) { return std::uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// Fills v in the order of Quad::Corner: top-left, top-right, bottom-left, bottom-right. Colours
// are multiplied by the clamped alpha, so full red at alpha 0.5 is stored as red 128, alpha 128.
void corners(render::Vertex v[4], const Matrix& m, const Rectangle& box, const Rectangle& uv,
             const std::uint32_t rgb[4], const double alpha[4]) {
  const double xs[4] = {box.x, box.right(), box.x, box.right()};
  const double ys[4] = {box.y, box.y, box.bottom(), box.bottom()};
  const double us[4] = {uv.x, uv.right(), uv.x, uv.right()};
  const double vs[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
  for (int i = 0; i < 4; ++i) {
    Point p = m.transform(xs[i], ys[i]);
    double a = std::clamp(alpha[i], 0.0, 1.0);
    v[i].x = float(p.x);
    v[i].y = float(p.y);
    v[i].u = float(us[i]);
    v[i].v = float(vs[i]);
    v[i].r = byte(((rgb[i] >> 16) & 255) / 255.0 * a);
    v[i].g = byte(((rgb[i] >> 8) & 255) / 255.0 * a);
    v[i].b = byte((rgb[i] & 255) / 255.0 * a);
    v[i].a = byte(a);
  }
}

}  // namespace

void QuadBatch::add(const render::Vertex c[4], const std::shared_ptr<Texture>& texture) {
  // Only the last run can grow, which keeps the drawing order: textures A, B, A make three runs,
  // not two.
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().count >= kMaxRunQuads)
    runs_.push_back({texture, std::size_t(numQuads()), 0});
  // Indices restart at 0 in each run. In a full run the last quad starts at 16382 * 4 = 65528 and
  // ends at 65531, which still fits 16 bits.
  auto k = std::uint16_t(runs_.back().count * 4);
  indices_.insert(indices_.end(), {k, std::uint16_t(k + 1), std::uint16_t(k + 2), std::uint16_t(k + 1),
                                   std::uint16_t(k + 3), std::uint16_t(k + 2)});
  vertices_.insert(vertices_.end(), c, c + 4);
  ++runs_.back().count;
  contentMayHaveChanged();
}

void QuadBatch::addQuad(const Quad& quad, double alpha, const Matrix* matrix) {
  std::uint32_t rgb[4];
  double a[4];
  for (int i = 0; i < 4; ++i) {
    rgb[i] = quad.vertexColor(i);
    a[i] = quad.vertexAlpha(i) * quad.alpha() * alpha;
  }
  render::Vertex v[4];
  corners(v, matrix ? *matrix : quad.transformationMatrix(), {0, 0, quad.localWidth(), quad.localHeight()},
          {0, 0, 1, 1}, rgb, a);
  add(v, nullptr);
}

void QuadBatch::addImage(const Image& image, double alpha, const Matrix* matrix) {
  const auto& texture = image.texture();
  if (!texture || !texture->gpu()) return;
  Rectangle box{0, 0, image.localWidth(), image.localHeight()};
  const Rectangle& region = texture->region();
  // A trimmed picture covers only part of its frame, whose x and y are zero or negative offsets.
  // With frame (-10, -5, 100, 50), region 80 × 40 and an image of 200 × 100, both scales are 2 and
  // the box becomes (20, 10, 160, 80).
  if (const auto& frame = texture->frame()) {
    double sx = frame->width != 0 ? box.width / frame->width : 1;
    double sy = frame->height != 0 ? box.height / frame->height : 1;
    box = {-frame->x * sx, -frame->y * sy, region.width * sx, region.height * sy};
  }
  std::uint32_t rgb[4];
  double a[4];
  for (int i = 0; i < 4; ++i) {
    rgb[i] = image.vertexColor(i);
    a[i] = image.vertexAlpha(i) * image.alpha() * alpha;
  }
  render::Vertex v[4];
  corners(v, matrix ? *matrix : image.transformationMatrix(), box, texture->uv(), rgb, a);
  add(v, texture);
}

void QuadBatch::addRect(const Rectangle& local, const std::shared_ptr<Texture>& texture, std::uint32_t rgb,
                        double alpha, const Matrix* matrix) {
  if (texture && !texture->gpu()) return;
  const std::uint32_t c[4] = {rgb, rgb, rgb, rgb};
  const double a[4] = {alpha, alpha, alpha, alpha};
  render::Vertex v[4];
  corners(v, matrix ? *matrix : Matrix(), local, texture ? texture->uv() : Rectangle{0, 0, 1, 1}, c, a);
  add(v, texture);
}

std::uint64_t QuadBatch::contentHash() const {
  ContentHash h;
  h.add(vertices_.data(), vertices_.size() * sizeof(render::Vertex));
  for (auto& r : runs_) {
    // A texture counts by its address, so new pixels in the same texture leave the hash unchanged;
    // RenderTexture asks for a redraw itself.
    const Texture* t = r.texture.get();
    h.add(&t, sizeof t);
    h.add(&r.count, sizeof r.count);
  }
  return h.value();
}

void QuadBatch::reset() {
  if (!vertices_.empty()) contentMayHaveChanged();
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void QuadBatch::render(Painter& painter) {
  for (auto& r : runs_) {
    render::GpuTexture* gpu = r.texture ? r.texture->gpu().get() : nullptr;
    // Null means plain colour in the call below, so a textured run without its GPU texture is
    // skipped rather than drawn as solid boxes.
    if (r.texture && !gpu) continue;
    painter.drawTriangles(&vertices_[r.first * 4], r.count * 4, &indices_[r.first * 6], r.count * 6, gpu);
  }
}

Rectangle QuadBatch::localBounds() const {
  if (vertices_.empty()) return {};
  // Taken from the placed vertices, so rotated quads count with their true extent.
  double l = vertices_[0].x, t = vertices_[0].y, r = l, b = t;
  for (auto& v : vertices_) {
    l = std::min(l, double(v.x));
    r = std::max(r, double(v.x));
    t = std::min(t, double(v.y));
    b = std::max(b, double(v.y));
  }
  return {l, t, r - l, b - t};
}

}  // namespace platform::display
