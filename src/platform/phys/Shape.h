#pragma once
// A shape of a body: a circle, or a polygon made of one or more convex pieces
// (any number of vertices each), in the body's frame. It carries a material,
// an interaction filter and the sensor and fluid flags; it can be moved,
// turned and scaled inside its body, and the body's mass follows.

#include <memory>
#include <vector>

#include "platform/phys/InteractionFilter.h"
#include "platform/phys/Material.h"
#include "platform/phys/Vec2.h"

struct cpShape;

namespace platform::phys {

class Body;

class Shape : public std::enable_shared_from_this<Shape> {
 public:
  enum class Kind { Circle, Polygon };

  // A circle of `radius` px centred at `offset` in the body's frame; null when
  // the radius is not a finite positive number.
  static std::shared_ptr<Shape> circle(double radius, Vec2 offset = {}, Material material = {});
  // A convex polygon (any winding, any vertex count ≥ 3); null when it is not
  // convex or has no area.
  static std::shared_ptr<Shape> polygon(std::vector<Vec2> vertices, Material material = {});
  // One shape made of several convex pieces (a concave outline split by the
  // geometry helpers); null when any piece is invalid.
  static std::shared_ptr<Shape> pieces(std::vector<std::vector<Vec2>> convexPieces, Material material = {});
  // A w × h box centred at `center`, turned by `angle` about its centre.
  static std::shared_ptr<Shape> box(double w, double h, Vec2 center = {}, double angle = 0,
                                    Material material = {});

  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  Kind kind() const { return kind_; }
  bool isCircle() const { return kind_ == Kind::Circle; }
  double radius() const { return radius_; }  // circles
  Vec2 offset() const { return offset_; }    // circles: centre in the body's frame
  // Polygons: the convex pieces' vertices in the body's frame, wound with positive signed area.
  const std::vector<std::vector<Vec2>>& localPieces() const { return pieces_; }
  // Polygons: the pieces' vertices in world coordinates.
  std::vector<std::vector<Vec2>> worldPieces() const;

  Body* body() const { return body_; }

  const Material& material() const { return material_; }
  // Changing the density changes the body's mass.
  void setMaterial(const Material& m);

  const InteractionFilter& filter() const { return filter_; }
  void setFilter(const InteractionFilter& f);

  // A sensor meets other shapes only as a sensor (no collision); a fluid
  // shape acts as a liquid on the bodies that overlap it.
  bool sensorEnabled() const { return sensor_; }
  void setSensorEnabled(bool on);
  bool fluidEnabled() const { return fluid_; }
  void setFluidEnabled(bool on);
  double fluidDensity() const { return fluidDensity_; }  // g/cm³ as the material density
  void setFluidDensity(double d);
  double viscosity() const { return viscosity_; }
  void setViscosity(double v);

  // Geometry in the system's units: area in px², centroid in the body's frame,
  // mass in grams (area × density × 0.001) and moment of inertia about the centroid (g·px²).
  double area() const;
  Vec2 localCentroid() const;
  double mass() const { return area() * material_.density * 0.001; }
  double inertia() const;

  // Edits in place about the body's origin; the body's mass, centre of mass
  // and inertia follow. Non-finite or zero arguments are refused (false).
  bool translate(Vec2 d);
  bool rotate(double angle);
  bool scale(double sx, double sy);

  // Whether the world point lies inside the shape.
  bool contains(Vec2 worldPoint) const;

 private:
  friend class Body;
  friend class World;
  friend class Dispatcher;
  Shape() = default;
  static bool validPiece(std::vector<Vec2>& verts);
  void attachEngine();  // makes the engine shapes on body_'s engine body (and adds them to its world)
  void detachEngine();  // frees them
  void rebuild();       // after a geometry edit
  void syncEngineFilter();  // the engine's own pair filter, from the filter and flags
  static Shape* fromEngine(const cpShape* s);

  Kind kind_ = Kind::Circle;
  double radius_ = 0;
  Vec2 offset_;
  std::vector<std::vector<Vec2>> pieces_;
  Material material_;
  InteractionFilter filter_;
  bool sensor_ = false;
  bool fluid_ = false;
  double fluidDensity_ = 1;
  double viscosity_ = 1;
  Body* body_ = nullptr;
  std::vector<cpShape*> engine_;
};

}  // namespace platform::phys
