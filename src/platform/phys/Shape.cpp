/*
 * Makes shapes from checked geometry in the body's frame, measures and edits them, and mirrors
 * them in the engine as one engine shape per circle or convex piece. The factories refuse bad
 * input, so a shape starts with a positive area to divide by. Geometry edits change the local
 * numbers first, then rebuild() replaces the engine shapes and has the body update its mass.
 * Filter and flag changes need no rebuild: syncEngineFilter() writes them to the existing engine
 * shapes.
 */
#include "platform/phys/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/phys/Body.h"
#include "platform/phys/Cp.h"
#include "platform/phys/World.h"
#include "platform/phys/geom/PolyMath.h"

namespace platform::phys {

namespace {

// Shoelace sum, whose sign tells the winding: the square (0,0) (1,0) (1,1) (0,1) has cross
// products 0, 1, 1, 0 and so area 1; the reverse order gives −1.
double signedArea(const std::vector<Vec2>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) s += p[i].cross(p[(i + 1) % p.size()]);
  return s / 2;
}

Vec2 centroidOf(const std::vector<Vec2>& p) {
  double a = 0;
  Vec2 c;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 p0 = p[i], p1 = p[(i + 1) % p.size()];
    const double cr = p0.cross(p1);
    a += cr;
    c += (p0 + p1) * cr;
  }
  // Here a is twice the signed area, so the centroid's divisor 6·area becomes 3a, and the
  // winding's sign cancels out.
  return a == 0 ? p.front() : c / (3 * a);
}

// Polar moment per unit mass of a polygon about `about`.
double unitInertia(const std::vector<Vec2>& p, Vec2 about) {
  double num = 0, den = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i] - about, b = p[(i + 1) % p.size()] - about;
    const double cr = std::fabs(a.cross(b));
    num += cr * (a.dot(a) + a.dot(b) + b.dot(b));
    den += cr;
  }
  return den == 0 ? 0 : num / (6 * den);
}

void logRefused(const char* what) { core::log::write(std::string("phys: refused ") + what); }

}  // namespace

// Cleans the vertices in place as well as judging them, so the caller keeps the reduced,
// positively wound list. The order matters: dropping corners may leave fewer than three, and a
// negative turn means concave only once the winding is positive.
bool Shape::validPiece(std::vector<Vec2>& verts) {
  for (const Vec2& p : verts)
    if (!cp::sane(p)) return false;
  // Drop repeated and collinear vertices: the engine wants strictly convex pieces.
  geom::detail::dropCorners(verts, [](Vec2 a, Vec2 b, Vec2 c) {
    const double scale = std::max((b - a).length() * (c - b).length(), 1e-300);
    // The cross product over the two lengths is the sine of the turn, so the limit is the same at
    // any size: edges of 100 and 50 px count as straight up to a cross product of 5e-9.
    return (b - a).length() < 1e-9 || std::fabs((b - a).cross(c - b)) <= 1e-12 * scale;
  });
  if (verts.size() < 3) return false;
  if (signedArea(verts) < 0) std::reverse(verts.begin(), verts.end());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vec2 a = verts[i], b = verts[(i + 1) % verts.size()], c = verts[(i + 2) % verts.size()];
    if ((b - a).cross(c - b) < 0) return false;  // concave
  }
  return signedArea(verts) > 1e-9;
}

std::shared_ptr<Shape> Shape::circle(double radius, Vec2 offset, Material material) {
  if (!cp::sane(radius) || radius <= 0 || !cp::sane(offset)) {
    logRefused("a circle with an invalid radius or offset");
    return nullptr;
  }
  std::shared_ptr<Shape> s(new Shape());
  s->kind_ = Kind::Circle;
  s->radius_ = radius;
  s->offset_ = offset;
  s->material_ = material;
  return s;
}

std::shared_ptr<Shape> Shape::polygon(std::vector<Vec2> vertices, Material material) {
  return pieces({std::move(vertices)}, material);
}

// One bad piece refuses the whole shape. Pieces are not checked against each other, so overlapping
// ones count twice in area() and mass().
std::shared_ptr<Shape> Shape::pieces(std::vector<std::vector<Vec2>> convexPieces, Material material) {
  if (convexPieces.empty()) return nullptr;
  for (auto& p : convexPieces)
    if (!validPiece(p)) {
      logRefused("a polygon that is not convex or has no area");
      return nullptr;
    }
  std::shared_ptr<Shape> s(new Shape());
  s->kind_ = Kind::Polygon;
  s->pieces_ = std::move(convexPieces);
  s->material_ = material;
  return s;
}

std::shared_ptr<Shape> Shape::box(double w, double h, Vec2 center, double angle, Material material) {
  std::vector<Vec2> v{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  // Turned before the centre is added, so the box spins in place. One negative side only reverses
  // the winding, which validPiece() puts right; a zero side leaves no area and is refused.
  for (Vec2& p : v) p = p.rotated(angle) + center;
  return polygon(std::move(v), material);
}

Shape::~Shape() { detachEngine(); }

std::vector<std::vector<Vec2>> Shape::worldPieces() const {
  std::vector<std::vector<Vec2>> out = pieces_;
  if (body_)
    for (auto& piece : out)
      for (Vec2& p : piece) p = body_->localPointToWorld(p);
  return out;
}

void Shape::setMaterial(const Material& m) {
  const bool massChanges = m.density != material_.density;
  material_ = m;
  if (massChanges && body_) body_->updateMass();
}

void Shape::setFluidDensity(double d) {
  if (std::isfinite(d) && d >= 0) fluidDensity_ = d;
}

void Shape::setViscosity(double v) {
  if (std::isfinite(v) && v >= 0) viscosity_ = v;
}

double Shape::area() const {
  if (kind_ == Kind::Circle) return M_PI * radius_ * radius_;
  double a = 0;
  for (const auto& p : pieces_) a += signedArea(p);
  return a;
}

Vec2 Shape::localCentroid() const {
  if (kind_ == Kind::Circle) return offset_;
  double a = 0;
  Vec2 c;
  for (const auto& p : pieces_) {
    const double ai = signedArea(p);
    a += ai;
    c += centroidOf(p) * ai;
  }
  return c / a;
}

double Shape::inertia() const {
  const double m = mass();
  if (kind_ == Kind::Circle) return m * radius_ * radius_ / 2;
  const Vec2 c = localCentroid();
  double i = 0;
  const double total = area();
  for (const auto& p : pieces_) i += m * (signedArea(p) / total) * unitInertia(p, c);
  return i;
}

bool Shape::translate(Vec2 d) {
  if (!cp::sane(d)) return false;
  offset_ += d;
  for (auto& piece : pieces_)
    for (Vec2& p : piece) p += d;
  rebuild();
  return true;
}

bool Shape::rotate(double angle) {
  if (!std::isfinite(angle)) return false;
  offset_ = offset_.rotated(angle);
  for (auto& piece : pieces_)
    for (Vec2& p : piece) p = p.rotated(angle);
  rebuild();
  return true;
}

bool Shape::scale(double sx, double sy) {
  if (!cp::sane(sx) || !cp::sane(sy) || sx == 0 || sy == 0) return false;
  if (kind_ == Kind::Circle) {
    // A circle stays round: it scales by the mean of the two factors.
    const double s = (std::fabs(sx) + std::fabs(sy)) / 2;
    radius_ *= s;
    // The factors keep their signs here, so a mirror carries the centre across: (−1, 3) doubles
    // the radius and flips the offset's x.
    offset_ = {offset_.x * sx, offset_.y * sy};
  } else {
    for (auto& piece : pieces_) {
      for (Vec2& p : piece) p = {p.x * sx, p.y * sy};
      // Mirroring one axis reverses the winding, and area(), contains() and the engine shapes
      // count on it being positive. Two negative factors make a half turn, which keeps it.
      if (signedArea(piece) < 0) std::reverse(piece.begin(), piece.end());
    }
  }
  rebuild();
  return true;
}

bool Shape::contains(Vec2 worldPoint) const {
  const Vec2 p = body_ ? body_->worldPointToLocal(worldPoint) : worldPoint;
  if (kind_ == Kind::Circle) return (p - offset_).length() <= radius_;
  for (const auto& piece : pieces_) {
    bool inside = true;
    // A point on an edge that two pieces share (a decomposed outline's
    // chord through its centre) belongs to both, whatever the rounding.
    for (size_t i = 0; i < piece.size() && inside; ++i) {
      const Vec2 edge = piece[(i + 1) % piece.size()] - piece[i];
      const Vec2 to = p - piece[i];
      // Inside is the non-negative side of each edge, thanks to the positive winding. Divided by
      // the edge's length, the slack is a distance: 1e-7 px for a point 99 px from the corner.
      inside = edge.cross(to) >= -1e-9 * edge.length() * (to.length() + 1);
    }
    if (inside) return true;
  }
  return false;
}

void Shape::setFilter(const InteractionFilter& f) {
  filter_ = f;
  syncEngineFilter();
}

void Shape::setSensorEnabled(bool on) {
  sensor_ = on;
  syncEngineFilter();
}

void Shape::setFluidEnabled(bool on) {
  fluid_ = on;
  syncEngineFilter();
}

// The engine drops a pair before its narrow phase when the categories of
// either miss the other's mask. Each shape gets the union of the kinds it
// can meet in (a sensor only senses; a liquid senses or flows; a plain shape
// all three), so no pair that some kind lets meet is dropped, and pairs that
// none does (stacked spring handles, say) cost nothing. A shape that would
// meet nothing keeps the engine's default, so that queries still find it.
void Shape::syncEngineFilter() {
  std::uint32_t categories = filter_.sensorGroup, mask = filter_.sensorMask;
  if (!sensor_) categories |= filter_.fluidGroup, mask |= filter_.fluidMask;
  if (!sensor_ && !fluid_) categories |= filter_.collisionGroup, mask |= filter_.collisionMask;
  const cpShapeFilter engine = categories && mask ? cpShapeFilterNew(CP_NO_GROUP, categories, mask) : CP_SHAPE_FILTER_ALL;
  for (cpShape* s : engine_) cpShapeSetFilter(s, engine);
}

void Shape::attachEngine() {
  cpBody* cb = body_->engine_;
  if (kind_ == Kind::Circle) {
    engine_.push_back(cpCircleShapeNew(cb, radius_, cp::v(offset_)));
  } else {
    for (const auto& piece : pieces_) {
      std::vector<cpVect> verts;
      for (const Vec2& p : piece) verts.push_back(cp::v(p));
      // The raw constructor builds no hull, so it relies on the winding and the cleaned corners
      // that validPiece() left.
      engine_.push_back(cpPolyShapeNewRaw(cb, static_cast<int>(verts.size()), verts.data(), 0));
    }
  }
  syncEngineFilter();
  for (cpShape* s : engine_) {
    cpShapeSetUserData(s, this);
    if (body_->world_) cpSpaceAddShape(body_->world_->space_, s);
  }
}

void Shape::detachEngine() {
  for (cpShape* s : engine_) {
    // Taken out of the space before it is freed, or the space would keep a dangling pointer; a
    // shape in no space is just freed.
    if (cpSpace* space = cpShapeGetSpace(s)) cpSpaceRemoveShape(space, s);
    cpShapeFree(s);
  }
  engine_.clear();
}

void Shape::rebuild() {
  Body* b = body_;
  if (!b) return;
  // This may run later, so it keeps the shape alive and checks that it is still on the same body.
  // Until then contains() and area() already answer for the new geometry, while the engine shapes
  // have the old.
  b->whenUnlocked([self = shared_from_this(), b] {
    if (self->body_ != b) return;
    self->detachEngine();
    self->attachEngine();
    b->updateMass();
  });
}

Shape* Shape::fromEngine(const cpShape* s) { return static_cast<Shape*>(cpShapeGetUserData(s)); }

}  // namespace platform::phys
