/*
 * Turns path and shape calls into triangle meshes in local units. Path points collect in stroke_
 * and, while a fill is open, in outlines_ too; shapes arrive whole through closedOutline. Without
 * a fill, a finished stroke goes straight into meshes_; with one, it waits in heldStrokes_ until
 * endFill has emitted the fill, because meshes draw in order. openLine, bounds and contains read
 * cached results that changed() marks as stale.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/ContentHash.h"
#include "platform/display/Triangulator.h"

namespace platform::display {

namespace {

// A miter longer than this many half-widths becomes a bevel (a sharp
// corner would otherwise shoot far out of the line).
constexpr double kMiterLimit = 3.0;
// Curves and arcs are cut into straight pieces about this long (units).
constexpr double kSegmentLength = 6.0;
constexpr std::size_t kMaxMeshVertices = 65535;

std::uint8_t byte(double v) { return std::uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// Premultiplies the colour: 0xFF0000 at alpha 0.5 gives r = 128, g = b = 0 and a = 128.
render::Vertex colourVertex(const Point& p, std::uint32_t rgb, double alpha) {
  render::Vertex v;
  v.x = float(p.x);
  v.y = float(p.y);
  v.r = byte(((rgb >> 16) & 255) / 255.0 * alpha);
  v.g = byte(((rgb >> 8) & 255) / 255.0 * alpha);
  v.b = byte((rgb & 255) / 255.0 * alpha);
  v.a = byte(alpha);
  return v;
}

// Takes the larger of two counts, one by arc length and one of about a piece per 15 degrees, so
// small circles stay round. A full turn of radius 3 is 18.85 units long, only 4 pieces by length,
// but gets about 24. `angle` must not be negative for the second count to work.
int arcSegments(double radius, double angle) {
  double length = std::abs(radius * angle);
  return std::clamp(int(std::ceil(length / kSegmentLength)),
                    std::max(2, int(angle / (std::numbers::pi / 12))), 512);
}

bool near(const Point& a, const Point& b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

// Drops non-finite points and points that repeat the one before. emitStroke relies on this: a
// piece of zero length would make its normal divide by zero.
std::vector<Point> cleaned(const std::vector<Point>& in) {
  std::vector<Point> out;
  out.reserve(in.size());
  for (auto& p : in)
    if (std::isfinite(p.x) && std::isfinite(p.y) && (out.empty() || !near(out.back(), p))) out.push_back(p);
  return out;
}

}  // namespace

std::uint64_t Graphics::hash() const {
  ContentHash h;
  for (auto* list : {&meshes_, &openLine()})
    for (auto& m : *list) {
      h.add(m.vertices.data(), m.vertices.size() * sizeof(render::Vertex));
      h.add(m.indices.data(), m.indices.size() * sizeof(std::uint16_t));
      // The texture counts by address, so new pixels in the same texture leave the hash as it was.
      const Texture* t = m.texture.get();
      h.add(&t, sizeof t);
    }
  return h.value();
}

void Graphics::clear() {
  meshes_.clear();
  changed();
  lineWidth_ = 0;
  lineRgb_ = 0;
  lineAlpha_ = 1;
  fill_ = Fill();
  outlines_.clear();
  heldStrokes_.clear();
  stroke_ = Stroke();
  outlineOpen_ = false;
  pen_ = {};
  penSet_ = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
  // The pending line must end first; a running stroke keeps the style it began with, so later
  // points would otherwise be drawn in the old one.
  finishStroke();
  lineWidth_ = std::isfinite(thickness) && thickness > 0 ? thickness : 0;
  lineRgb_ = rgb;
  lineAlpha_ = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
  if (fill_.on) endFill();
  fill_ = Fill();
  fill_.on = true;
  fill_.rgb = rgb;
  fill_.alpha = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::beginTextureFill(std::shared_ptr<Texture> texture, const std::optional<Matrix>& matrix,
                                bool repeat) {
  if (fill_.on) endFill();
  fill_ = Fill();
  fill_.on = true;
  // Without a usable GPU texture the fill stays on with the defaults of Fill, which is opaque
  // black.
  if (texture && texture->gpu()) {
    fill_.texture = repeatable(texture);
    fill_.toTexture = matrix ? matrix->inverted() : Matrix();
    fill_.repeat = repeat;
    if (repeat) fill_.texture->gpu()->setRepeat(true);
  }
}

std::shared_ptr<Texture> Graphics::repeatable(const std::shared_ptr<Texture>& texture) {
  const auto& gpu = texture->gpu();
  const Rectangle& r = texture->region();
  if (r.x == 0 && r.y == 0 && r.width == gpu->width() && r.height == gpu->height()) return texture;
  // A region of an atlas tiles (or clamps at its edge) only as a texture of its own.
  auto it = copies_.find(texture.get());
  // The key is only an address, which a new texture may reuse after the old one is freed. The weak
  // pointer proves that the entry still belongs to this texture.
  if (it != copies_.end() && it->second.first.lock() == texture) return it->second.second;
  render::Pixels whole = gpu->sourcePixels();
  int x0 = int(r.x), y0 = int(r.y), w = int(r.width), h = int(r.height);
  // When the pixels are not at hand or the region reaches outside them, the original texture is
  // used as it is.
  if (whole.empty() || w <= 0 || h <= 0 || x0 + w > whole.width || y0 + h > whole.height) return texture;
  render::Pixels part(w, h);
  part.premultiplied = whole.premultiplied;
  for (int y = 0; y < h; ++y)
    std::copy_n(&whole.rgba[(std::size_t(y0 + y) * whole.width + x0) * 4], std::size_t(w) * 4,
                &part.rgba[std::size_t(y) * w * 4]);
  auto copy = Texture::fromPixels(std::move(part));
  copy->setSmoothing(gpu->smoothing());
  copies_[texture.get()] = {texture, copy};
  return copy;
}

// The order matters. The open stroke is finished while fill_.on is still set, so that it joins the
// held ones; the fill is emitted next, and the held strokes last, which puts them on top.
void Graphics::endFill() {
  if (!fill_.on) return;
  if (outlineOpen_ && !outlines_.empty() && outlines_.back().size() > 2 &&
      !near(outlines_.back().front(), outlines_.back().back())) {
    // The open outline closes with a line back to its start.
    Point start = outlines_.back().front();
    // Only a running stroke gets the closing line; the fill's outline needs no extra point, as it
    // is taken as closed.
    if (!stroke_.points.empty()) stroke_.points.push_back(start);
    pen_ = start;
  }
  finishStroke();
  emitFill();
  fill_ = Fill();
  outlines_.clear();
  outlineOpen_ = false;
  auto held = std::move(heldStrokes_);
  heldStrokes_.clear();
  for (auto& s : held) emitStroke(s);
}

// Only moves the pen. A new outline is begun by the next penTo, so a move with nothing drawn after
// it leaves no empty outline.
void Graphics::moveTo(double x, double y) {
  finishStroke();
  outlineOpen_ = false;
  pen_ = {x, y};
  penSet_ = true;
}

void Graphics::lineTo(double x, double y) { penTo({x, y}); }

// Every path call ends up here. The first point after a move also records the pen's position as
// the start of the outline and of the stroke. A non-finite point is ignored and the pen stays
// where it was.
void Graphics::penTo(const Point& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (fill_.on) {
    if (!outlineOpen_) {
      outlines_.push_back({pen_});
      outlineOpen_ = true;
    }
    outlines_.back().push_back(p);
  }
  if (lineWidth_ > 0) {
    // The style is copied into the stroke here, at its first piece.
    if (stroke_.points.empty()) stroke_ = {{pen_}, lineWidth_, lineRgb_, lineAlpha_};
    stroke_.points.push_back(p);
    changed();
  }
  pen_ = p;
  penSet_ = true;
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  // Copied because penTo moves pen_ during the loop, while the formula needs the original start.
  Point a = pen_;
  // The two legs through the control point are never shorter than the curve, so the count errs
  // towards more pieces. From (0, 0) by (6, 0) to (6, 6) they measure 12, giving n = 2 and a
  // middle point of (4.5, 1.5).
  double length = std::hypot(cx - a.x, cy - a.y) + std::hypot(ax - cx, ay - cy);
  int n = std::clamp(int(std::ceil(length / kSegmentLength)), 2, 256);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    penTo({u * u * a.x + 2 * u * t * cx + t * t * ax, u * u * a.y + 2 * u * t * cy + t * t * ay});
  }
}

void Graphics::arc(double cx, double cy, double radius, double startAngle, double endAngle,
                   bool anticlockwise) {
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!(radius > 0) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
  double sweep = endAngle - startAngle;
  constexpr double turn = 2 * std::numbers::pi;
  // Clockwise sweeps run 0..2π forward, anticlockwise ones 0..2π backward.
  if (!anticlockwise && sweep < 0) sweep = std::fmod(sweep, turn) + turn;
  // For example, 10 to 350 degrees anticlockwise is a sweep of 340, which becomes -20. In the
  // other direction, 350 to 10 is -340 and becomes 20.
  if (anticlockwise && sweep > 0) sweep = std::fmod(sweep, turn) - turn;
  // A sweep already in the right direction but longer than a turn is cut to one full circle.
  sweep = std::clamp(sweep, -turn, turn);
  Point start{cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle)};
  // After a move or a line the arc joins the pen with a line; on a fresh surface it starts there.
  if (penSet_)
    penTo(start);
  else
    moveTo(start.x, start.y);
  int n = arcSegments(radius, std::abs(sweep));
  for (int i = 1; i <= n; ++i) {
    double a = startAngle + sweep * i / n;
    penTo({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
  double rx = width / 2, ry = height / 2;
  if (!(rx > 0) || !(ry > 0)) return;
  int n = arcSegments(std::max(rx, ry), 2 * std::numbers::pi);
  std::vector<Point> outline;
  outline.reserve(std::size_t(n));
  // Stops short of the full turn, since closedOutline supplies the closing piece.
  for (int i = 0; i < n; ++i) {
    double a = 2 * std::numbers::pi * i / n;
    outline.push_back({x + rx + rx * std::cos(a), y + ry + ry * std::sin(a)});
  }
  closedOutline(std::move(outline));
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawRect(double x, double y, double width, double height) {
  if (!(width > 0) || !(height > 0)) return;
  closedOutline({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
  if (ellipseHeight < 0) ellipseHeight = ellipseWidth;
  double rx = std::clamp(ellipseWidth / 2, 0.0, width / 2),
         ry = std::clamp(ellipseHeight / 2, 0.0, height / 2);
  if (!(rx > 0) || !(ry > 0)) return drawRect(x, y, width, height);
  if (!(width > 0) || !(height > 0)) return;
  int n = arcSegments(std::max(rx, ry), std::numbers::pi / 2);
  std::vector<Point> outline;
  // Corner centres clockwise from the top right, each arc a quarter turn on.
  const Point centres[4] = {{x + width - rx, y + ry},
                            {x + width - rx, y + height - ry},
                            {x + rx, y + height - ry},
                            {x + rx, y + ry}};
  // Corner 0 runs from the top edge at (x + width - rx, y) to the right edge at (x + width, y +
  // ry). The straight sides come from joining the end of one arc to the start of the next; where
  // radii leave no straight side, the doubled point is removed by cleaned.
  for (int c = 0; c < 4; ++c) {
    double start = -std::numbers::pi / 2 + c * std::numbers::pi / 2;
    for (int i = 0; i <= n; ++i) {
      double a = start + std::numbers::pi / 2 * i / n;
      outline.push_back({centres[c].x + rx * std::cos(a), centres[c].y + ry * std::sin(a)});
    }
  }
  closedOutline(std::move(outline));
}

void Graphics::drawPolygon(const std::vector<Point>& points) { closedOutline(points); }

// Ends any running stroke, then records the shape as an outline of its own. The outline is stored
// without a repeated first point, while the stroke gets that point back so that emitStroke can
// recognise a closed line and join its ends.
void Graphics::closedOutline(std::vector<Point> outline) {
  finishStroke();
  outline = cleaned(outline);
  if (outline.size() > 1 && near(outline.front(), outline.back())) outline.pop_back();
  if (outline.size() < 2) return;
  if (fill_.on) outlines_.push_back(outline);
  // A following lineTo starts a new outline from the pen instead of adding to this shape.
  outlineOpen_ = false;
  if (lineWidth_ > 0) {
    Stroke s{outline, lineWidth_, lineRgb_, lineAlpha_};
    s.points.push_back(outline.front());
    if (fill_.on)
      heldStrokes_.push_back(std::move(s));
    else
      emitStroke(s);
  }
  pen_ = outline.front();
}

// Hands the stroke on and resets stroke_. Safe to call with nothing pending, but it still reports
// a change to the owner.
void Graphics::finishStroke() {
  if (stroke_.points.size() >= 2) {
    if (fill_.on)
      heldStrokes_.push_back(std::move(stroke_));
    else
      emitStroke(stroke_);
  }
  stroke_ = Stroke();
  changed();
}

Graphics::Mesh& Graphics::meshFor(std::vector<Mesh>& into, const std::shared_ptr<Texture>& texture,
                                  std::size_t vertices) {
  // Looks at the last mesh only: adding to an earlier one of the same texture would change the
  // drawing order. With 65000 vertices in it, a batch of 600 opens a new mesh.
  if (into.empty() || into.back().texture != texture ||
      into.back().vertices.size() + vertices > kMaxMeshVertices) {
    into.push_back(Mesh());
    into.back().texture = texture;
  }
  return into.back();
}

void Graphics::addTriangles(std::vector<Mesh>& into, const std::shared_ptr<Texture>& texture,
                            const std::vector<render::Vertex>& vertices,
                            const std::vector<std::uint32_t>& indices) {
  if (vertices.size() <= kMaxMeshVertices) {
    Mesh& m = meshFor(into, texture, vertices.size());
    auto base = std::uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), vertices.begin(), vertices.end());
    // Indices count from the batch's own first vertex; with 4 vertices already in the mesh, index
    // 2 becomes 6.
    for (auto i : indices) m.indices.push_back(std::uint16_t(base + i));
    return;
  }
  // Too many for 16-bit indices: one triangle at a time, each with its own corners.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    Mesh& m = meshFor(into, texture, 3);
    for (int k = 0; k < 3; ++k) {
      m.indices.push_back(std::uint16_t(m.vertices.size()));
      m.vertices.push_back(vertices[indices[t + k]]);
    }
  }
}

void Graphics::emitFill() {
  std::vector<std::vector<Point>> outlines;
  for (auto& o : outlines_) {
    auto c = cleaned(o);
    if (c.size() > 1 && near(c.front(), c.back())) c.pop_back();
    // An outline with fewer than three distinct corners covers no area.
    if (c.size() >= 3) outlines.push_back(std::move(c));
  }
  if (outlines.empty()) return;
  std::vector<Point> points;
  std::vector<std::uint32_t> triangles;
  // All outlines go in together, as the even-odd rule needs them at once to cut holes.
  Triangulator::fill(outlines, points, triangles);
  if (triangles.empty()) return;
  std::vector<render::Vertex> vertices;
  vertices.reserve(points.size());
  const auto& texture = fill_.texture;
  for (auto& p : points) {
    if (!texture) {
      vertices.push_back(colourVertex(p, fill_.rgb, fill_.alpha));
      continue;
    }
    render::Vertex v = colourVertex(p, 0xFFFFFF, 1);
    Point q = fill_.toTexture.transform(p);
    // Texture units become fractions of the region: with a region 32 wide, x = 48 gives u = 1.5,
    // the middle of the second tile.
    v.u = float(q.x / texture->region().width);
    v.v = float(q.y / texture->region().height);
    vertices.push_back(v);
  }
  addTriangles(meshes_, texture, vertices, triangles);
  changed();
}

const std::vector<Graphics::Mesh>& Graphics::openLine() const {
  if (openDirty_) {
    open_.clear();
    // With a fill open the list stays empty, because the line belongs above a fill that has not
    // been emitted yet.
    if (!fill_.on) emitStroke(stroke_, open_);
    openDirty_ = false;
  }
  return open_;
}

// Builds a quad for each piece and then fills the gaps at the corners. Quads and joins overlap on
// the inner side of a turn. The ends of an open line get nothing extra, so they are flat.
void Graphics::emitStroke(const Stroke& s, std::vector<Mesh>& into) const {
  std::vector<Point> p = cleaned(s.points);
  std::size_t n = p.size();
  if (n < 2 || !(s.width > 0)) return;
  // A closed line needs three different points plus the repeated first one; an out-and-back line
  // of two points is treated as open.
  bool closed = n > 3 && near(p.front(), p.back());
  if (closed) p.pop_back(), --n;
  double h = s.width / 2;
  std::vector<render::Vertex> v;
  std::vector<std::uint32_t> idx;
  auto add = [&](const Point& q) {
    v.push_back(colourVertex(q, s.rgb, s.alpha));
    return std::uint32_t(v.size() - 1);
  };
  auto normal = [&](std::size_t i) {  // unit normal of the piece from point i to the next
    const Point& a = p[i];
    const Point& b = p[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    return Point{-dy / len, dx / len};
  };
  std::size_t pieces = closed ? n : n - 1;
  for (std::size_t i = 0; i < pieces; ++i) {
    Point nm = normal(i);
    const Point& a = p[i];
    const Point& b = p[(i + 1) % n];
    // For a piece from (0, 0) to (10, 0) of width 4, the normal is (0, 1) and the corners are (0,
    // 2), (0, -2), (10, 2) and (10, -2).
    std::uint32_t k = add({a.x + nm.x * h, a.y + nm.y * h});
    add({a.x - nm.x * h, a.y - nm.y * h});
    add({b.x + nm.x * h, b.y + nm.y * h});
    add({b.x - nm.x * h, b.y - nm.y * h});
    idx.insert(idx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
  }
  // Joins fill the wedge that opens between two pieces on the outer side.
  for (std::size_t j = closed ? 0 : 1; j < (closed ? n : n - 1); ++j) {
    // The piece arriving at point j; for j = 0 of a closed line this wraps to the last piece.
    std::size_t in = (j + n - 1) % n;
    Point n0 = normal(in), n1 = normal(j);
    double z = n0.x * n1.y - n0.y * n1.x;  // the turn (normals turn as the directions do)
    double dot = n0.x * n1.x + n0.y * n1.y;
    // Straight on leaves no wedge. A full reversal also has z near 0, but its dot is negative, so
    // it goes on to the bevel.
    if (std::abs(z) < 1e-12 && dot > 0) continue;
    // Picks the outer side. Going right and then down, the normals are (0, 1) and (-1, 0), so z =
    // 1 and side = -1, and the join lies up and to the right of the corner.
    double side = z > 0 ? -1 : 1;
    const Point& c = p[j];
    Point a{c.x + n0.x * h * side, c.y + n0.y * h * side};
    Point b{c.x + n1.x * h * side, c.y + n1.y * h * side};
    std::uint32_t kc = add(c), ka = add(a), kb = add(b);
    double denom = 1 + dot;
    // The miter's length in half-widths is sqrt(2 / (1 + dot)). A right angle gives 1.41 and the
    // tip (h, -h) from the corner in the case above; beyond a turn of about 141 degrees it exceeds
    // 3 and the bevel is used. The first test keeps a reversal from dividing by zero.
    if (denom > 1e-9 && std::sqrt(2 / denom) <= kMiterLimit) {
      Point m{c.x + (n0.x + n1.x) * side * h / denom, c.y + (n0.y + n1.y) * side * h / denom};
      std::uint32_t km = add(m);
      idx.insert(idx.end(), {kc, ka, km, kc, km, kb});
    } else {
      idx.insert(idx.end(), {kc, ka, kb});
    }
  }
  addTriangles(into, nullptr, v, idx);
  // Strokes can reach meshes_ after the last changed() call, so the cached box is dropped here as
  // well.
  if (&into == &meshes_) bounds_.reset();
}

Rectangle Graphics::bounds() const {
  if (bounds_) return *bounds_;
  double l = 0, t = 0, r = 0, b = 0;
  bool any = false;
  for (auto* list : {&meshes_, &openLine()})
    for (auto& m : *list)
      for (auto& v : m.vertices) {
        // Starting from the first vertex, not from zero, keeps the origin out of the box when the
        // drawing lies away from it.
        if (!any) {
          l = r = v.x;
          t = b = v.y;
          any = true;
        }
        l = std::min(l, double(v.x));
        r = std::max(r, double(v.x));
        t = std::min(t, double(v.y));
        b = std::max(b, double(v.y));
      }
  bounds_ = Rectangle{l, t, r - l, b - t};
  return *bounds_;
}

bool Graphics::contains(const Point& q) const {
  // The box is a cheap first test; points exactly on its right or bottom edge are let through for
  // the triangles to decide.
  if (!bounds().contains(q) && !(q.x == bounds().right() || q.y == bounds().bottom())) return false;
  for (auto* list : {&meshes_, &openLine()})
    for (auto& m : *list)
      for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        double d1 = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        double d2 = (c.x - b.x) * (q.y - b.y) - (c.y - b.y) * (q.x - b.x);
        double d3 = (a.x - c.x) * (q.y - c.y) - (a.y - c.y) * (q.x - c.x);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // A point is inside when it lies on the same side of all three edges, whichever way the
        // triangle winds; a zero means on the edge line and does not exclude it. For (0, 0), (4,
        // 0), (0, 4) the point (1, 1) gives 4, 8, 4 and is a hit, while (1, -1) has d1 = -4 and d2
        // = 16 and is not.
        if (!(neg && pos)) return true;
      }
  return false;
}

}  // namespace platform::display
