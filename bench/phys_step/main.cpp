// The world step's cost: our World against the raw engine on the same pile of
// boxes, and the step time for growing piles. Prints "name value" lines.

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/phys/World.h"

namespace {

using platform::phys::Body;
using platform::phys::BodyType;
using platform::phys::Material;
using platform::phys::Shape;
using platform::phys::World;

constexpr double kDt = 1.0 / 60;
constexpr int kIterations = 40;
constexpr int kColumns = 50;
constexpr double kSide = 40, kGap = 2, kFloorTop = 1436;
constexpr int kSettleSteps = 60, kTimedSteps = 120;

// Box i of the pile: columns side by side on the floor, rows stacked upward.
double boxX(int i) { return 24 + (i % kColumns) * (kSide + kGap); }
double boxY(int i) { return kFloorTop - kSide / 2 - 0.5 - (i / kColumns) * (kSide + kGap); }

// Milliseconds per step over the timed steps, after the pile has settled a little.
double timeSteps(const std::function<void()>& step) {
  for (int i = 0; i < kSettleSteps; ++i) step();
  double best = 1e300;
  // The best of three runs: other work on the machine only ever adds time.
  for (int run = 0; run < 3; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedSteps / 3; ++i) step();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms / (kTimedSteps / 3));
  }
  return best;
}

double worldPile(int n) {
  World w;
  auto floor = Body::create(BodyType::Kinematic, {1024, kFloorTop + 500});
  floor->addShape(Shape::box(4000, 1000, {}, 0, Material::glass()));
  w.addBody(floor);
  for (int i = 0; i < n; ++i) {
    auto b = Body::create(BodyType::Dynamic, {boxX(i), boxY(i)});
    b->addShape(Shape::box(kSide, kSide, {}, 0, Material::al()));
    w.addBody(b);
  }
  return timeSteps([&] { w.step(kDt, kIterations, kIterations); });
}

double rawPile(int n) {
  cpSpace* space = cpSpaceNew();
  cpSpaceSetGravity(space, cpv(0, 2000));
  cpSpaceSetIterations(space, kIterations);
  const Material glass = Material::glass(), al = Material::al();
  cpBody* floor = cpSpaceAddBody(space, cpBodyNewKinematic());
  cpBodySetPosition(floor, cpv(1024, kFloorTop + 500));
  cpShape* fs = cpSpaceAddShape(space, cpBoxShapeNew(floor, 4000, 1000, 0));
  cpShapeSetFriction(fs, glass.staticFriction);
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes{fs};
  for (int i = 0; i < n; ++i) {
    cpBody* b = cpSpaceAddBody(space, cpBodyNew(1, 1));
    cpBodySetPosition(b, cpv(boxX(i), boxY(i)));
    cpShape* s = cpSpaceAddShape(space, cpBoxShapeNew(b, kSide, kSide, 0));
    cpShapeSetDensity(s, al.density * 0.001);
    cpShapeSetFriction(s, al.staticFriction);
    cpShapeSetElasticity(s, al.elasticity);
    bodies.push_back(b);
    shapes.push_back(s);
  }
  const double ms = timeSteps([&] { cpSpaceStep(space, kDt); });
  for (cpShape* s : shapes) {
    cpSpaceRemoveShape(space, s);
    cpShapeFree(s);
  }
  for (cpBody* b : bodies) {
    cpSpaceRemoveBody(space, b);
    cpBodyFree(b);
  }
  cpSpaceRemoveBody(space, floor);
  cpBodyFree(floor);
  cpSpaceFree(space);
  return ms;
}

}  // namespace

int main() {
  const double raw = rawPile(1000), ours = worldPile(1000);
  std::printf("raw_step_ms_1000 %.3f\n", raw);
  std::printf("ratio_world_vs_raw %.3f\n", ours / raw);
  for (int n : {250, 500, 1000, 2000}) std::printf("step_ms_%d %.3f\n", n, worldPile(n));
  return 0;
}
