/*
 * Builds sixty worlds one after another and puts each through 300 randomly chosen operations:
 * adding and removing bodies, joints and listeners, editing them, and stepping. A single generator
 * decides which operation comes next, which body it hits and what numbers it gets, and the
 * listener callbacks draw from it too while a step runs. The bodies and joints made so far stay in
 * two lists for the whole scene, so later operations also reach those the world no longer holds.
 * Each scene ends with a check for finite positions and two queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/core/Log.h"
#include "platform/phys/AngleJoint.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/MotorJoint.h"
#include "platform/phys/PhysFixture.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/WeldJoint.h"

namespace platform::phys {
namespace {

// Random scenes and edits with hostile numbers, stepped in between: the
// engine's debug build stops the process on a bad value it is handed, so
// surviving this is the test.
TEST(Robustness, NoInputStopsTheEngine) {
  core::log::setSink(std::make_shared<core::MemoryLogSink>());
  // The fixed seed repeats the run for a given build. Another standard library may differ, as
  // uniform_real_distribution's algorithm is left to the implementation, and so is the order in
  // which function arguments are drawn.
  std::mt19937 rng(20260101);
  // Some of these are finite yet break arithmetic done on them: 1e300 squared overflows to
  // infinity, 1e-300 squared underflows to zero.
  const double nasty[] = {0,
                          -1,
                          1e-300,
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          1e13,
                          3};
  // One draw in eight ignores lo and hi, so pick(0.1, 3000) can also give -1 or NaN. A vec takes
  // two draws, so about 23% of vectors (1 - 49/64) hold at least one value from the table.
  auto pick = [&](double lo, double hi) {
    if (rng() % 8 == 0) return nasty[rng() % std::size(nasty)];
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  auto vec = [&](double lo, double hi) { return Vec2{pick(lo, hi), pick(lo, hi)}; };
  for (int scene = 0; scene < 60; ++scene) {
    World w;
    test::addFloor(w);
    // Starting with the world's own static body keeps the list from being empty, which any() needs
    // for its modulo, and exposes that body to every edit too.
    std::vector<std::shared_ptr<Body>> bodies{w.staticBody()};
    std::vector<std::shared_ptr<Constraint>> joints;
    for (int op = 0; op < 300; ++op) {
      auto any = [&] { return bodies[rng() % bodies.size()]; };
      // Cases 0 to 16 edit; only 17 reaches the default and steps, about 17 times in 300
      // operations, so many edits pile up between steps.
      switch (rng() % 18) {
        case 0: {
          auto b = Body::create(static_cast<BodyType>(rng() % 3), vec(0, 2000));
          b->addShape(rng() % 2 ? Shape::circle(pick(1, 50), vec(-20, 20))
                                : Shape::polygon({vec(-30, 30), vec(-30, 30), vec(-30, 30), vec(-30, 30)}));
          b->addShape(Shape::box(pick(1, 80), pick(1, 80), vec(-10, 10), pick(-3, 3)));
          w.addBody(b);
          bodies.push_back(b);
          break;
        }
        case 1:
          any()->setVelocity(vec(-3000, 3000));
          break;
        case 2:
          any()->setMass(pick(0.1, 3000));
          break;
        case 3:
          any()->setType(static_cast<BodyType>(rng() % 3));
          break;
        case 4:
          any()->setAllowMovement(rng() % 2);
          break;
        case 5:
          any()->setAllowRotation(rng() % 2);
          break;
        case 6:
          any()->applyImpulse(vec(-1e5, 1e5), vec(0, 2000));
          break;
        // The body stays in the list, so it can be edited, jointed, removed again or added back
        // while outside the world.
        case 7:
          w.removeBody(any());
          break;
        case 8:
          w.addBody(any());
          break;
        // Each end is drawn separately, so a joint may tie a body to itself or to one outside the
        // world. The distance limits are independent draws as well, and the minimum can exceed the
        // maximum.
        case 9: {
          std::shared_ptr<RowJoint> j;
          switch (rng() % 6) {
            case 0:
              j = PivotJoint::create(any(), any(), vec(-50, 50), vec(-50, 50));
              break;
            case 1:
              j = WeldJoint::create(any(), any(), vec(-50, 50), vec(-50, 50));
              break;
            case 2:
              j = DistanceJoint::create(any(), any(), vec(-50, 50), vec(-50, 50), pick(0, 300), pick(0, 300));
              break;
            case 3:
              j = LineJoint::create(any(), any(), vec(-50, 50), vec(-50, 50), vec(-1, 1), pick(0, 100),
                                    pick(0, 300));
              break;
            case 4:
              j = PulleyJoint::create({any(), any(), any(), any()},
                                      {vec(-9, 9), vec(-9, 9), vec(-9, 9), vec(-9, 9)}, pick(0, 100),
                                      pick(0, 900), pick(-2, 2));
              break;
            default:
              j = AngleJoint::create(any(), any(), pick(-3, 0), pick(0, 3), pick(-2, 2));
              break;
          }
          j->stiff = rng() % 2;
          j->frequency = pick(0, 100);
          j->damping = pick(0, 2);
          j->maxForce = rng() % 2 ? std::numeric_limits<double>::infinity() : pick(0, 1e7);
          j->maxError = rng() % 2 ? std::numeric_limits<double>::infinity() : pick(0, 50);
          j->breakUnderForce = rng() % 4 == 0;
          j->setIgnore(rng() % 2);
          w.addConstraint(j);
          joints.push_back(j);
          break;
        }
        case 10:
          // Removed joints stay listed, so one can be removed twice.
          if (!joints.empty()) w.removeConstraint(joints[rng() % joints.size()]);
          break;
        case 11: {
          auto m = MotorJoint::create(any(), any(), pick(-10, 10), pick(-2, 2));
          m->maxForce = pick(0, 1e9);
          w.addConstraint(m);
          joints.push_back(m);
          break;
        }
        case 12:
          w.setGravity(vec(-3000, 3000));
          w.setLinearDrag(pick(0, 1));
          break;
        case 13: {
          auto b = any();
          // The Ongoing listener below clears shapes, and a modulo by zero would be undefined.
          if (b->shapes().empty()) break;
          auto& sh = b->shapes()[rng() % b->shapes().size()];
          sh->scale(pick(0.1, 3), pick(0.1, 3));
          sh->translate(vec(-20, 20));
          sh->rotate(pick(-3, 3));
          sh->setSensorEnabled(rng() % 4 == 0);
          sh->setFluidEnabled(rng() % 4 == 0);
          sh->setFluidDensity(pick(0, 5));
          sh->setViscosity(pick(0, 5));
          break;
        }
        case 14:
          any()->align();
          break;
        case 15: {
          auto t = CbType::create();
          any()->cbTypes().add(t);
          any()->cbTypes().add(t);
          // The callbacks outlive this operation, so they may capture by reference only what lasts
          // as long as the scene: w, vec, pick, rng. The local any would dangle, hence b is drawn
          // now and held by value.
          w.addListener(PreListener::create(InteractionType::Any, {t}, {t}, [&, b = any()](PreCallback& cb) {
            cb.body1.setVelocity(vec(-5000, 5000));
            cb.body2.setAngularVel(pick(-50, 50));
            cb.body1.setType(static_cast<BodyType>(rng() % 3));
            w.removeBody(b);
            return std::optional<PreFlag>(static_cast<PreFlag>(rng() % 4));
          }));
          w.addListener(InteractionListener::create(CbEvent::Ongoing, InteractionType::Any, {t}, {t},
                                                    [&](InteractionCallback& cb) {
                                                      cb.body2.setPosition(vec(0, 2000));
                                                      cb.body1.clearShapes();
                                                      cb.world->addBody(cb.body2.shared_from_this());
                                                    }));
          break;
        }
        case 16:
          any()->setGravMass(pick(0, 100));
          break;
        default:
          // The first count runs from 1 to 40, the second from 0 to 39, so steps with none of the
          // second kind occur.
          for (int i = 0; i < 3; ++i) w.step(test::kDt, 1 + rng() % 40, rng() % 40);
          break;
      }
    }
    // Covers only bodies in the world at the end of the scene.
    for (auto& b : w.bodies()) EXPECT_TRUE(b->position().finite());
    w.bodiesUnderPoint(vec(0, 2000));
    w.rayCast(vec(0, 2000), vec(-1, 1), true);
  }
  core::log::setSink(nullptr);
}

}  // namespace
}  // namespace platform::phys
