// Runs repeat bit for bit: the same scene stepped twice in one process ends
// in the same bits, whatever the body ids, the allocator or the order the
// engine's caches happen to fill in.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/phys/DistanceJoint.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PhysFixture.h"
#include "platform/phys/PivotJoint.h"

namespace platform::phys::test {
namespace {

class Hash {
 public:
  void add(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    for (int i = 0; i < 8; ++i) h_ = (h_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// The bits of every pose and speed.
std::uint64_t poseBits(const std::vector<std::shared_ptr<Body>>& bodies) {
  Hash h;
  for (const auto& b : bodies) {
    h.add(b->position().x);
    h.add(b->position().y);
    h.add(b->rotation());
    h.add(b->velocity().x);
    h.add(b->velocity().y);
    h.add(b->angularVel());
  }
  return h.value();
}

// 200 bodies: a pile of boxes and balls on the floor, a rope of soft pins
// with a box at its end, pendulums on strings, boxes on springs, a chain of
// stiff pins, and a pair of hooks that a listener joins on first touch by a
// breakable pin; 600 steps; the bits of every pose and speed.
std::uint64_t runScene() {
  World w;
  addFloor(w);
  int bodies = 1;
  auto dynamicBox = [&](Vec2 at, double side) {
    ++bodies;
    return addBox(w, BodyType::Dynamic, at, side, side);
  };
  for (int i = 0; i < 140; ++i) {
    const Vec2 at{300 + (i % 20) * 31.0 + (i / 20 % 2) * 7, 1400 - (i / 20) * 32.0};
    ++bodies;
    if (i % 3 == 0)
      addBall(w, BodyType::Dynamic, at, 14);
    else
      addBox(w, BodyType::Dynamic, at, 28, 28);
  }
  auto pin = [&](std::shared_ptr<Body> a, std::shared_ptr<Body> b, Vec2 at, bool stiff) {
    auto j = PivotJoint::create(a, b, a->worldPointToLocal(at), b->worldPointToLocal(at));
    j->stiff = stiff;
    j->frequency = 60;
    j->damping = 1;
    j->setIgnore(true);
    w.addConstraint(j);
  };
  // The rope: 14 links from a fixed point, a box at its end, let go sideways.
  std::shared_ptr<Body> last = w.staticBody();
  Vec2 end{1300, 100};
  for (int i = 0; i < 14; ++i) {
    ++bodies;
    auto link = addBox(w, BodyType::Dynamic, end + Vec2{21.25, 0}, 42.5, 6, Material::rope());
    pin(last, link, end, false);
    last = link;
    end = end + Vec2{42.5, 0};
  }
  pin(last, dynamicBox(end + Vec2{0, 20}, 40), end, false);
  // Pendulums on strings and boxes on springs.
  for (int i = 0; i < 10; ++i) {
    const Vec2 top{200 + i * 60.0, 100};
    auto b = dynamicBox(top + Vec2{40, 150}, 20);
    auto j = DistanceJoint::create(w.staticBody(), b, top, {}, 0, 155);
    j->stiff = i % 2 == 0;
    j->frequency = 1e10;
    j->damping = 0;
    w.addConstraint(j);
    auto load = dynamicBox(b->position() + Vec2{0, 80}, 16);
    auto s = DistanceJoint::create(b, load, {}, {}, 60, 60);
    s->stiff = false;
    s->frequency = i % 2 ? 1.0 : 20.8;
    s->damping = i % 3 ? 0 : 0.2;
    w.addConstraint(s);
  }
  // A chain of stiff pins: three rods from a fixed point.
  last = w.staticBody();
  end = {1000, 300};
  for (int i = 0; i < 3; ++i) {
    auto rod = dynamicBox(end + Vec2{50, 0}, 10);
    rod->clearShapes();
    rod->addShape(Shape::box(100, 8, {}, 0, Material::al()));
    pin(last, rod, end, true);
    last = rod;
    end = end + Vec2{100, 0};
  }
  // The hook pair: a hook on a falling box meets a hook held still below it.
  const auto hookType = CbType::create("hook");
  auto hook = [&](BodyType type, Vec2 at) {
    ++bodies;
    auto h = Body::create(type, at);
    auto s = Shape::circle(8, {}, Material::al());
    s->setSensorEnabled(true);
    h->addShape(s);
    h->cbTypes().add(hookType);
    w.addBody(h);
    return h;
  };
  auto carrier = dynamicBox({1700, 600}, 30);
  auto moving = hook(BodyType::Dynamic, {1700, 625});
  pin(carrier, moving, {1700, 625}, true);
  hook(BodyType::Kinematic, {1700, 900});
  bool joined = false;
  w.addListener(InteractionListener::create(
      CbEvent::Begin, InteractionType::Sensor, {hookType}, {hookType},
      [&w, &joined](InteractionCallback& cb) {
        if (joined) return;
        joined = true;
        auto a = cb.body1.shared_from_this(), b = cb.body2.shared_from_this();
        auto j = PivotJoint::create(a, b, a->worldPointToLocal(b->position()), {});
        j->breakUnderForce = true;
        j->maxForce = 5e6;
        w.addConstraint(j);
      }));
  while (bodies < 200) dynamicBox({100 + bodies * 9.0, 1000 - (bodies % 5) * 30.0}, 12);
  EXPECT_EQ(w.bodies().size(), 200u);

  run(w, 600);
  EXPECT_TRUE(joined) << "the hooks met";
  return poseBits(w.bodies());
}

TEST(RepeatTest, AJointedSceneEndsInTheSameBitsTwiceInOneProcess) {
  const std::uint64_t first = runScene();
  EXPECT_EQ(runScene(), first);
}

// Boxes landing in stacks: three columns 30 boxes high, let go 2 px apart,
// a body's height up to 30 (deep enough for the stacks' own pass) and
// contacts ahead of touching while they land; 120 steps.
std::uint64_t runStacks() {
  World w;
  addFloor(w);
  std::vector<std::shared_ptr<Body>> boxes;
  for (int i = 0; i < 90; ++i)
    boxes.push_back(addBox(w, BodyType::Dynamic,
                           {500 + (i % 3) * 42.0 + (i / 3 % 2) * 5, 1436 - 20.5 - (i / 3) * 42.0}, 40, 40));
  run(w, 120);
  return poseBits(boxes);
}

TEST(RepeatTest, LandingStacksEndInTheSameBitsTwiceInOneProcess) {
  const std::uint64_t first = runStacks();
  EXPECT_EQ(runStacks(), first);
}

}  // namespace
}  // namespace platform::phys::test
