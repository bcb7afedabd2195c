#pragma once
// Hanging scenes that show whether joints keep a system's energy, shared by
// the joint tests and bench/phys_accuracy. Units are the system's: px, grams,
// gravity (0, 2000) px/s², 1/60 s steps at 40 iterations.
// - Rope: `links` links of 42.5 × 6 px and 3.5 g (the rope tool's) on soft
//   60 Hz, critically damped pins, from a fixed point to a 40 px box.
// - Pin: a fixed point – a 200 × 10 px rod – a 40 px box, on the bearing
//   tool's stiff pins (or, with `softPin`, the fixed tool's 1e7 Hz ones).
// - Spring: the same rod on a stiff pin, and the box hung 100 px below it on
//   an undamped 20.8 Hz spring (the drawing tool's).
// The chain starts straight, `swingDeg` off the vertical, at rest.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/phys/DistanceJoint.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace platform::phys::scenes {

enum class Hold { Rope, Pin, SoftPin, Spring };

// A pin as the rope tool ties its links: soft, 60 Hz, critically damped,
// its two bodies never colliding.
inline void ropePin(World& w, const std::shared_ptr<Body>& b1, const std::shared_ptr<Body>& b2, Vec2 at) {
  auto j = PivotJoint::create(b1, b2, b1->worldPointToLocal(at), b2->worldPointToLocal(at));
  j->stiff = false;
  j->frequency = 60;
  j->damping = 1;
  j->setIgnore(true);
  w.addConstraint(j);
}

// `count` rope links (42.5 × 6 px, 3.5 g) laid straight from `from` along the
// unit vector `dir`, the first pinned to `anchor`, each to the one before;
// `end` is where the last one ends.
struct LaidRope {
  std::vector<std::shared_ptr<Body>> links;
  Vec2 end;
};
inline LaidRope layRope(World& w, const std::shared_ptr<InteractionGroup>& group,
                        const std::shared_ptr<Body>& anchor, Vec2 from, Vec2 dir, int count) {
  constexpr double kLink = 42.5;
  LaidRope rope{{}, from};
  std::shared_ptr<Body> last = anchor;
  for (int i = 0; i < count; ++i) {
    auto link = Body::create(BodyType::Dynamic, rope.end + dir * (kLink / 2));
    link->addShape(Shape::box(kLink, 6, {}, 0, Material::al()));
    link->setMass(3.5);
    link->setRotation(std::atan2(dir.y, dir.x));
    link->setGroup(group);
    w.addBody(link);
    ropePin(w, last, link, rope.end);
    last = link;
    rope.end = rope.end + dir * kLink;
    rope.links.push_back(link);
  }
  return rope;
}

struct EnergyCase {
  Hold hold = Hold::Pin;
  double loadGrams = 100;  // the box
  double rodGrams = 10;    // the rod (pins, spring); rope links are 3.5 g
  int links = 14;          // rope only
  double swingDeg = 0;
};

struct EnergyReading {
  double gainOfLift = 0;     // the largest rise of the total energy over its start, / the lift energy
  double maxSpeed = 0;       // px/s, of any body
  double maxSeparation = 0;  // px, the largest gap of a pin's anchors over the last second
  double lift = 0;           // g × the hanging mass × the chain's length (g·px²/s²)
  double lossOfLift = 0;     // the fall of the total energy below its start at the end, / the lift energy
  // The largest angle off the vertical of the line from the top to the hanging
  // mass's centre over the last five seconds (or the whole run, if shorter),
  // as a fraction of the angle it started at (swung chains only).
  double swingKept = 0;
};

class HangingChain {
 public:
  static constexpr double kDt = 1.0 / 60;
  static constexpr double kLinkLength = 42.5, kLinkGrams = 3.5, kLinkFrequency = 60;
  static constexpr double kRod = 200, kSpringRest = 100, kSpringFrequency = 20.8, kBox = 40;

  explicit HangingChain(const EnergyCase& c) : case_(c) {
    const double a = c.swingDeg * M_PI / 180;
    const Vec2 down{-std::sin(a), std::cos(a)};
    auto group = InteractionGroup::create(true);  // the chain's parts never collide with each other
    auto part = [&](double width, double height, double grams, Vec2 at) {
      auto b = Body::create(BodyType::Dynamic, at);
      b->addShape(Shape::box(width, height, {}, 0, Material::al()));
      b->setMass(grams);
      b->setRotation(std::atan2(down.y, down.x));
      b->setGroup(group);
      w_.addBody(b);
      parts_.push_back(b);
      return b;
    };
    auto pin = [&](const std::shared_ptr<Body>& b1, const std::shared_ptr<Body>& b2, Vec2 at, bool stiff,
                   double hz, double zeta) {
      auto j = PivotJoint::create(b1, b2, b1 ? b1->worldPointToLocal(at) : at, b2->worldPointToLocal(at));
      j->stiff = stiff;
      j->frequency = hz;
      j->damping = zeta;
      j->setIgnore(true);
      w_.addConstraint(j);
      pins_.push_back(j);
    };
    std::shared_ptr<Body> last = nullptr;
    Vec2 end = kTop;
    if (c.hold == Hold::Rope) {
      for (int i = 0; i < c.links; ++i) {
        auto link = part(kLinkLength, 6, kLinkGrams, end + down * (kLinkLength / 2));
        pin(last ? last : w_.staticBody(), link, end, false, kLinkFrequency, 1);
        last = link;
        end = end + down * kLinkLength;
      }
    } else {
      last = part(kRod, 10, c.rodGrams, end + down * (kRod / 2));
      pin(w_.staticBody(), last, end, c.hold != Hold::SoftPin, 1e7, 0);
      end = end + down * kRod;
    }
    const double gap = c.hold == Hold::Spring ? kSpringRest : 0;
    end = end + down * gap;
    box_ = part(kBox, kBox, c.loadGrams, end + down * (kBox / 2));
    if (c.hold == Hold::Spring) {
      auto s = DistanceJoint::create(last, box_, last->worldPointToLocal(end - down * gap),
                                     box_->worldPointToLocal(end), kSpringRest, kSpringRest);
      s->stiff = false;
      s->frequency = kSpringFrequency;
      s->damping = 0;
      w_.addConstraint(s);
      spring_ = s;
      // The spring's stiffness as made: relative to its effective mass along the
      // chain, where neither end has a lever.
      const double omega = 2 * M_PI * kSpringFrequency;
      k_ = omega * omega / (1 / last->mass() + 1 / box_->mass());
    } else {
      pin(last, box_, end, c.hold != Hold::SoftPin && c.hold != Hold::Rope, c.hold == Hold::Rope ? kLinkFrequency : 1e7,
          c.hold == Hold::Rope ? 1 : 0);
    }
    double hanging = 0;
    for (auto& b : parts_) hanging += b->mass();
    lift_ = 2000 * hanging * (end + down * kBox - kTop).length();
  }

  World& world() { return w_; }
  const std::shared_ptr<Body>& box() const { return box_; }

  // Kinetic + gravitational (+ the spring's elastic) energy, g·px²/s², with
  // positions and velocities of one instant: a velocity after a step is the
  // one the next sub-step moves with, half a sub-step ahead of the position,
  // so the poses are read half a sub-step on. (Read at the step's end, the
  // energy swings by about h·v·F/2 that no joint puts in: a box falling at v
  // under its weight F would seem to gain ½·m·g²·h each second.)
  double energy() const {
    const double tau = kDt / w_.lastSubsteps() / 2;
    double e = 0;
    for (const auto& b : parts_) {
      const Vec2 v = b->velocity();
      e += 0.5 * b->mass() * v.dot(v) + 0.5 * b->inertia() * b->angularVel() * b->angularVel();
      e -= b->mass() * 2000 * (b->worldCOM().y + v.y * tau);
    }
    if (spring_) {
      const auto& b = spring_->bodies();
      const double x =
          (pointAhead(*b[1], spring_->anchor2, tau) - pointAhead(*b[0], spring_->anchor1, tau)).length() -
          kSpringRest;
      e += 0.5 * k_ * x * x;
    }
    return e;
  }

  double fastest() const {
    double s = 0;
    for (const auto& b : parts_) s = std::max(s, b->velocity().length());
    return s;
  }

  double widestPin() const {
    double gap = 0;
    for (const auto& p : pins_) {
      const auto& b = p->bodies();
      const Vec2 a1 = b[0] ? b[0]->localPointToWorld(p->anchor1) : p->anchor1;
      gap = std::max(gap, (a1 - b[1]->localPointToWorld(p->anchor2)).length());
    }
    return gap;
  }

  // Where a body's local point will be `tau` seconds on at its present speeds.
  static Vec2 pointAhead(const Body& b, Vec2 local, double tau) {
    const Vec2 com = b.worldCOM();
    return com + b.velocity() * tau + (b.localPointToWorld(local) - com).rotated(b.angularVel() * tau);
  }

  // The angle off the vertical of the line from the top to the hanging mass's centre (rad).
  double swingAngle() const {
    Vec2 sum{0, 0};
    double mass = 0;
    for (const auto& b : parts_) {
      sum += b->worldCOM() * b->mass();
      mass += b->mass();
    }
    const Vec2 d = sum / mass - kTop;
    return std::atan2(d.x, d.y);
  }

  EnergyReading run(double seconds) {
    EnergyReading r;
    r.lift = lift_;
    const double start = energy(), startAngle = std::fabs(swingAngle());
    const int steps = static_cast<int>(std::lround(seconds / kDt));
    const int lastSwing = std::min(steps, static_cast<int>(std::lround(5 / kDt)));
    double swing = 0;
    for (int i = 0; i < steps; ++i) {
      w_.step(kDt, 40, 40);
      r.gainOfLift = std::max(r.gainOfLift, (energy() - start) / lift_);
      r.maxSpeed = std::max(r.maxSpeed, fastest());
      if (i >= steps - 60) r.maxSeparation = std::max(r.maxSeparation, widestPin());
      if (i >= steps - lastSwing) swing = std::max(swing, std::fabs(swingAngle()));
      if (!std::isfinite(r.gainOfLift) || r.maxSpeed > 1e6) break;  // it has blown up: the figures say so
    }
    r.lossOfLift = std::max(0.0, (start - energy()) / lift_);
    r.swingKept = startAngle > 0 ? swing / startAngle : 0;
    return r;
  }

 private:
  static constexpr Vec2 kTop{1024, 200};
  EnergyCase case_;
  World w_;
  std::vector<std::shared_ptr<Body>> parts_;
  std::vector<std::shared_ptr<PivotJoint>> pins_;
  std::shared_ptr<DistanceJoint> spring_;
  std::shared_ptr<Body> box_;
  double k_ = 0, lift_ = 1;
};

}  // namespace platform::phys::scenes
