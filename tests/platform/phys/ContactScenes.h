#pragma once
// Contact scenes shared by the contact tests and bench/phys_accuracy, in the
// system's units: px, grams, gravity (0, 2000) px/s², 1/60 s steps at 40
// iterations.
// - Slope: a kinematic board 3000 × 40 px tilted by `degrees`, its surface
//   running down to the right.
// - rollingGain: the speed (px/s) a round body gains down a slope in one
//   second, after half a second of rolling from rest.
// - restingCreep: how far (px) boxes set down on a slope, alone or stacked,
//   slide along it in 20 s after a second of settling, and their fastest speed.
// - boxPile: columns of 40 px aluminium boxes stacked 2 px apart, the lowest
//   0.5 px above a kinematic glass floor (the benches' pile), let go.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/phys/World.h"

namespace platform::phys::scenes {

struct Slope {
  World w;
  double theta;
  Vec2 centre{1024, 1000}, along, up;  // along points down the slope, up off it
  explicit Slope(double degrees, Material board = Material::al())
      : theta(degrees * M_PI / 180),
        along{std::cos(theta), std::sin(theta)},
        up{std::sin(theta), -std::cos(theta)} {
    auto b = Body::create(BodyType::Kinematic, centre);
    b->addShape(Shape::box(3000, 40, {}, 0, board));
    b->setRotation(theta);
    w.addBody(b);
  }
  // A point `distance` px off the board's surface, `offset` px down the slope from its middle.
  Vec2 at(double offset, double distance) const { return centre + along * offset + up * (20 + distance); }
  void run(int steps) {
    for (int i = 0; i < steps; ++i) w.step(1.0 / 60, 40, 40);
  }
};

struct Rolling {
  double gain = 0;  // px/s down the slope in 1 s
  double slip = 0;  // px/s: |ω·r − v| at the end, 0 for rolling without slipping
};

inline Rolling rollingGain(double degrees, Material m, double radius) {
  Slope s(degrees);
  auto ball = Body::create(BodyType::Dynamic, s.at(-1200, radius));
  ball->addShape(Shape::circle(radius, {}, m));
  s.w.addBody(ball);
  s.run(30);
  const double v0 = ball->velocity().dot(s.along);
  s.run(60);
  const double v1 = ball->velocity().dot(s.along);
  return {v1 - v0, std::fabs(ball->angularVel() * radius - v1)};
}

struct Creep {
  double distance = 0;  // px along the slope, the furthest of the boxes
  double fastest = 0;   // px/s
};

// `stacked` boxes of width × height, each set down 0.05 px into the one
// below (within the contact slop, as a hand sets them down).
inline Creep restingCreep(double degrees, Material m, Vec2 size, int stacked) {
  Slope s(degrees);
  std::vector<std::shared_ptr<Body>> boxes;
  for (int k = 0; k < stacked; ++k) {
    auto b = Body::create(BodyType::Dynamic, s.at(0, size.y / 2 + k * (size.y - 0.05) - 0.05));
    b->addShape(Shape::box(size.x, size.y, {}, 0, m));
    b->setRotation(s.theta);
    s.w.addBody(b);
    boxes.push_back(b);
  }
  s.run(60);
  std::vector<Vec2> start;
  for (const auto& b : boxes) start.push_back(b->position());
  Creep c;
  for (int i = 0; i < 20 * 60; ++i) {
    s.run(1);
    for (const auto& b : boxes) c.fastest = std::max(c.fastest, b->velocity().length());
  }
  for (size_t k = 0; k < boxes.size(); ++k)
    c.distance = std::max(c.distance, std::fabs((boxes[k]->position() - start[k]).dot(s.along)));
  return c;
}

struct PileReading {
  double fastest = 0;       // px/s, of any box at any step
  double fallSpeed = 0;     // px/s, √(2gh) from the pile's top: no box may pass it
  double sink = -1e9;       // px, the most a box shifted against the one below (or the floor) beyond its gap
  double settledAfter = 0;  // s, the last time a box moved at 1 px/s or more
  double fastestAt5s = 0;   // px/s, after 5 s (when the run is that long)
};

inline PileReading boxPile(int columns, int rows, double seconds) {
  constexpr double kSide = 40, kGap = 2, kFloorTop = 1436, kG = 2000;
  World w;
  auto floor = Body::create(BodyType::Kinematic, {1024, kFloorTop + 500});
  floor->addShape(Shape::box(8000, 1000, {}, 0, Material::glass()));
  w.addBody(floor);
  std::vector<std::shared_ptr<Body>> boxes;
  std::vector<Vec2> start;
  for (int i = 0; i < columns * rows; ++i) {
    auto b = Body::create(BodyType::Dynamic, {24 + (i % columns) * (kSide + kGap),
                                              kFloorTop - kSide / 2 - 0.5 - (i / columns) * (kSide + kGap)});
    b->addShape(Shape::box(kSide, kSide, {}, 0, Material::al()));
    w.addBody(b);
    boxes.push_back(b);
    start.push_back(b->position());
  }
  PileReading r;
  r.fallSpeed = std::sqrt(2 * kG * rows * (kSide + kGap));
  const int steps = static_cast<int>(std::lround(seconds * 60));
  for (int s = 0; s < steps; ++s) {
    w.step(1.0 / 60, 40, 40);
    double fastest = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      fastest = std::max(fastest, boxes[i]->velocity().length());
      const bool onFloor = i < static_cast<size_t>(columns);
      const Vec2 below = onFloor ? Vec2{0, 0} : boxes[i - columns]->position() - start[i - columns];
      r.sink = std::max(r.sink, (boxes[i]->position() - start[i] - below).length() - (onFloor ? 0.5 : kGap));
    }
    r.fastest = std::max(r.fastest, fastest);
    if (fastest >= 1) r.settledAfter = (s + 1) / 60.0;
    if (s == 5 * 60 - 1) r.fastestAt5s = fastest;
  }
  return r;
}

}  // namespace platform::phys::scenes
