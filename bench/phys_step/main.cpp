// The world step's cost: our World against the raw engine on the same pile of
// boxes, and the step time for growing piles. Prints "name value" lines.

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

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

// Milliseconds of one call of `step`: the best of several short runs, since
// other work on the machine only ever adds time.
class Timer {
 public:
  explicit Timer(std::function<void()> step) : step_(std::move(step)) {}
  void settle() {
    for (int i = 0; i < kSettleSteps; ++i) step_();
  }
  void round(int steps) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) step_();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best_ = std::min(best_, ms / steps);
  }
  double best() const { return best_; }

 private:
  std::function<void()> step_;
  double best_ = 1e300;
};

struct WorldPile {
  World w;
  explicit WorldPile(int n) {
    auto floor = Body::create(BodyType::Kinematic, {1024, kFloorTop + 500});
    floor->addShape(Shape::box(4000, 1000, {}, 0, Material::glass()));
    w.addBody(floor);
    for (int i = 0; i < n; ++i) {
      auto b = Body::create(BodyType::Dynamic, {boxX(i), boxY(i)});
      b->addShape(Shape::box(kSide, kSide, {}, 0, Material::al()));
      w.addBody(b);
    }
  }
  void step() { w.step(kDt, kIterations, kIterations); }
};

struct RawPile {
  cpSpace* space = cpSpaceNew();
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;
  explicit RawPile(int n) {
    cpSpaceSetGravity(space, cpv(0, 2000));
    cpSpaceSetIterations(space, kIterations);
    const Material glass = Material::glass(), al = Material::al();
    cpBody* floor = cpSpaceAddBody(space, cpBodyNewKinematic());
    cpBodySetPosition(floor, cpv(1024, kFloorTop + 500));
    bodies.push_back(floor);
    // The engine multiplies the two shapes' coefficients: choose them so that
    // its products are the coefficients World gives these pairs, so both
    // piles do the same physics and only the adapter's cost differs.
    const double boxFriction = std::sqrt(al.staticFriction), boxElasticity = std::sqrt(al.elasticity);
    cpShape* fs = cpSpaceAddShape(space, cpBoxShapeNew(floor, 4000, 1000, 0));
    cpShapeSetFriction(fs, World::combineFriction(glass.staticFriction, al.staticFriction) / boxFriction);
    cpShapeSetElasticity(fs, World::combineElasticity(glass.elasticity, al.elasticity) / boxElasticity);
    shapes.push_back(fs);
    for (int i = 0; i < n; ++i) {
      cpBody* b = cpSpaceAddBody(space, cpBodyNew(1, 1));
      cpBodySetPosition(b, cpv(boxX(i), boxY(i)));
      cpShape* s = cpSpaceAddShape(space, cpBoxShapeNew(b, kSide, kSide, 0));
      cpShapeSetDensity(s, al.density * 0.001);
      cpShapeSetFriction(s, boxFriction);
      cpShapeSetElasticity(s, boxElasticity);
      bodies.push_back(b);
      shapes.push_back(s);
    }
  }
  ~RawPile() {
    for (cpShape* s : shapes) {
      cpSpaceRemoveShape(space, s);
      cpShapeFree(s);
    }
    for (cpBody* b : bodies) {
      cpSpaceRemoveBody(space, b);
      cpBodyFree(b);
    }
    cpSpaceFree(space);
  }
  void step() { cpSpaceStep(space, kDt); }
};

}  // namespace

int main() {
  {
    // Both piles side by side, each repetition on two fresh piles settled
    // alike for a second (the raw engine's own pile starts to topple after
    // two, and a heap on the floor costs less than a standing pile), then
    // timed in alternating rounds (raw, world, world, raw, …) so that load on
    // the machine falls on both alike. Each repetition gives one ratio of the
    // best rounds; the median counts, and the quartiles and extremes show how
    // far one run's noise reaches.
    constexpr int kRepetitions = 21, kRounds = 8, kRoundSteps = 5;
    std::vector<double> ratios, raws;
    for (int rep = 0; rep < kRepetitions; ++rep) {
      RawPile raw(1000);
      WorldPile ours(1000);
      Timer r([&] { raw.step(); }), w([&] { ours.step(); });
      r.settle();
      w.settle();
      for (int round = 0; round < kRounds; ++round) {
        if ((round + rep) % 2 == 0) {
          r.round(kRoundSteps);
          w.round(kRoundSteps);
        } else {
          w.round(kRoundSteps);
          r.round(kRoundSteps);
        }
      }
      ratios.push_back(w.best() / r.best());
      raws.push_back(r.best());
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(raws.begin(), raws.end());
    auto at = [&](double q) { return ratios[static_cast<size_t>(q * (ratios.size() - 1) + 0.5)]; };
    std::printf("raw_step_ms_1000 %.3f\n", raws[raws.size() / 2]);
    std::printf("ratio_world_vs_raw %.3f\n", at(0.5));
    std::printf("ratio_world_vs_raw_q1 %.3f\n", at(0.25));
    std::printf("ratio_world_vs_raw_q3 %.3f\n", at(0.75));
    std::printf("ratio_world_vs_raw_min %.3f\n", ratios.front());
    std::printf("ratio_world_vs_raw_max %.3f\n", ratios.back());
  }
  for (int n : {250, 500, 1000, 2000}) {
    WorldPile pile(n);
    Timer t([&] { pile.step(); });
    t.settle();
    for (int round = 0; round < 4; ++round) t.round(kTimedSteps / 4);
    std::printf("step_ms_%d %.3f\n", n, t.best());
  }
  return 0;
}
