#pragma once
// A rigid body: static, kinematic or dynamic, with its shapes. Positions in
// px, rotation in radians (clockwise on screen), velocities in px/s and rad/s,
// masses in grams, impulses in g·px/s. The body's position is its origin; the
// shapes lie in its frame. Changes made while the world steps wait for the
// step's end.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/phys/Arbiter.h"
#include "platform/phys/CbTypeSet.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/Shape.h"
#include "platform/phys/UserData.h"
#include "platform/phys/Vec2.h"

struct cpBody;

namespace platform::phys {

class Constraint;
class World;

enum class BodyType { Static, Kinematic, Dynamic };

class Body : public std::enable_shared_from_this<Body> {
 public:
  static std::shared_ptr<Body> create(BodyType type = BodyType::Dynamic, Vec2 position = {});
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  BodyType type() const { return type_; }
  bool isStatic() const { return type_ == BodyType::Static; }
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  bool isDynamic() const { return type_ == BodyType::Dynamic; }
  // Static and kinematic bodies keep their mass numbers but are moved only by the caller.
  void setType(BodyType t);

  Vec2 position() const;
  void setPosition(Vec2 p);
  double rotation() const;
  void setRotation(double radians);
  Vec2 velocity() const;  // of the centre of mass
  void setVelocity(Vec2 v);
  double angularVel() const;
  void setAngularVel(double w);

  // Freedom: a body that may not move or turn keeps its position or rotation
  // under every force and contact (the caller may still set them).
  bool allowMovement() const { return allowMovement_; }
  void setAllowMovement(bool on);
  bool allowRotation() const { return allowRotation_; }
  void setAllowRotation(bool on);

  // Bullets are fast bodies that the step guards against passing through thin shapes.
  bool isBullet() const { return bullet_; }
  void setBullet(bool on) { bullet_ = on; }

  // Mass in grams: the sum over shapes of area × density × 0.001, unless a
  // fixed mass is set. The inertia scales with a fixed mass, so the shape of
  // the mass distribution stays that of the shapes.
  double mass() const;
  bool setMass(double grams);  // refuses a mass that is not finite and positive
  void clearFixedMass();
  bool hasFixedMass() const { return fixedMass_.has_value(); }
  // Gravity pulls with this mass (at the centre of mass); by default the mass itself.
  double gravMass() const { return gravMass_.value_or(mass()); }
  bool setGravMass(double grams);  // finite and ≥ 0
  void clearGravMass() { gravMass_.reset(); }
  // Moment of inertia about the centre of mass (g·px²); infinite while rotation is not allowed.
  double inertia() const;
  // The shapes' moment of inertia is taken this many times (default 1): a
  // cart wheel whose mass sits in its hub spins up with a tenth of a disc's.
  double inertiaScale() const { return inertiaScale_; }
  bool setInertiaScale(double scale);  // finite and > 0
  Vec2 localCOM() const;
  Vec2 worldCOM() const { return localPointToWorld(localCOM()); }
  // Moves the origin to the centre of mass and the shapes the other way, so
  // nothing moves in the world.
  void align();

  // Shapes, in the order added.
  const std::vector<std::shared_ptr<Shape>>& shapes() const { return shapes_; }
  bool addShape(std::shared_ptr<Shape> s);  // false when it belongs to a body already
  // As addShape for each, the mass updated once; returns how many were added.
  std::size_t addShapes(std::vector<std::shared_ptr<Shape>> shapes);
  bool removeShape(const std::shared_ptr<Shape>& s);
  void clearShapes();

  CbTypeSet& cbTypes() { return cbTypes_; }
  const CbTypeSet& cbTypes() const { return cbTypes_; }

  const std::shared_ptr<InteractionGroup>& group() const { return group_; }
  void setGroup(std::shared_ptr<InteractionGroup> g) { group_ = std::move(g); }

  UserData& userData() { return userData_; }
  const UserData& userData() const { return userData_; }

  // An impulse (g·px/s) at a world point; dynamic bodies only.
  void applyImpulse(Vec2 impulse, Vec2 worldPoint);
  void applyImpulse(Vec2 impulse) { applyImpulse(impulse, worldCOM()); }
  void applyAngularImpulse(double impulse);
  // A force (g·px/s²) at a world point, or a torque (g·px²/s²), acting through
  // the next velocity update (like gravity: after contacts are prepared, so a
  // resting body does not take it for a bounce); dynamic bodies only.
  void applyForce(Vec2 force, Vec2 worldPoint);
  void applyTorque(double torque);

  Vec2 localPointToWorld(Vec2 p) const;
  Vec2 worldPointToLocal(Vec2 p) const;
  Vec2 localVectorToWorld(Vec2 v) const { return v.rotated(rotation()); }
  Vec2 worldVectorToLocal(Vec2 v) const { return v.rotated(-rotation()); }
  Vec2 velocityAtWorldPoint(Vec2 p) const;

  bool contains(Vec2 worldPoint) const;
  // World-space bounds of all shapes: {minX, minY, maxX, maxY}; a point at the origin when shapeless.
  struct Bounds {
    double minX, minY, maxX, maxY;
  };
  Bounds bounds() const;

  World* world() const { return world_; }
  // The constraints that hold this body, in the order they were made.
  const std::vector<Constraint*>& constraints() const { return constraints_; }
  // The arbiters this body took part in during the last step.
  std::vector<Arbiter> arbiters() const;

  // A number unique to this body within the process, increasing with creation.
  std::uint64_t id() const { return id_; }

 private:
  // Runs `set` on the engine body (now, or after the step for a static body
  // whose shapes sit in the static index) and brings its shapes along.
  void changePose(std::function<void()> set);
  friend class World;
  friend class Shape;
  friend class Constraint;
  friend class RowJoint;
  friend class RowBlock;
  friend class MotorJoint;
  friend class Dispatcher;
  friend struct BodyEngine;
  Body(BodyType type, cpBody* engine);
  static Body* fromEngine(const cpBody* b);
  void updateMass();
  // Neither touching anything nor held by an acting joint: gravity then enters positions exactly.
  bool inFreeFlight() const;
  // Holds the speeds at the guard rail (and non-finite ones at rest); run after
  // every impulse the adapter gives and after the engine's solve.
  void clampSpeed();
  // Runs `f` now, or after the step when the world is stepping.
  void whenUnlocked(std::function<void()> f);

  BodyType type_;
  cpBody* engine_;
  bool ownsEngine_ = true;
  std::uint64_t id_;
  World* world_ = nullptr;
  std::vector<std::shared_ptr<Shape>> shapes_;
  std::vector<Constraint*> constraints_;
  CbTypeSet cbTypes_;
  std::shared_ptr<InteractionGroup> group_;
  UserData userData_;
  bool allowMovement_ = true;
  bool allowRotation_ = true;
  bool bullet_ = false;
  bool touching_ = false;  // in contact or in a fluid in the last step
  // What the tension in its joints adds to this body's inertia over one
  // (sub-)step, g·px² (see RowJoint::turnInverse).
  double tensionInertia_ = 0;
  std::optional<double> fixedMass_;
  double inertiaScale_ = 1;
  std::optional<double> gravMass_;
  double shapeMass_ = 0;     // grams, from the shapes (or the fixed mass)
  double shapeInertia_ = 0;  // g·px² about the centre of mass
  Vec2 shapeCOM_;            // body frame
  // Arbiters of the last step, as indices into the world's list, stamped with the step.
  mutable std::vector<std::uint32_t> arbiterIndex_;
  mutable std::uint64_t arbiterStamp_ = 0;
};

}  // namespace platform::phys
