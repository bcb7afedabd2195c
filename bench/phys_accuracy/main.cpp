// Physical accuracy of the world against closed-form values, in the lab's
// units (204.08 px = 1 m, gravity 2000 px/s², 1/60 s steps, 40 iterations).
// Prints "name value" lines.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/phys/DistanceJoint.h"
#include "platform/phys/UserConstraint.h"
#include "platform/phys/World.h"

namespace {

using namespace platform::phys;

constexpr double kDt = 1.0 / 60;
constexpr double kG = 2000;
constexpr double kMetre = 204.0816326530612;
const Material kSteelBall{1, 0, 0, 7.8, 0};

void step(World& w, int n = 1) {
  for (int i = 0; i < n; ++i) w.step(kDt, 40, 40);
}

std::shared_ptr<Body> ball(World& w, Vec2 at, double r) {
  auto b = Body::create(BodyType::Dynamic, at);
  b->addShape(Shape::circle(r, {}, kSteelBall));
  w.addBody(b);
  return b;
}

// The complete elliptic integral of the first kind, by the arithmetic–geometric mean.
double ellipticK(double k) {
  double a = 1, b = std::sqrt(1 - k * k);
  for (int i = 0; i < 30; ++i) {
    const double an = (a + b) / 2;
    b = std::sqrt(a * b);
    a = an;
  }
  return M_PI / (2 * a);
}

// A 1 m pendulum on the lab's string (a soft distance joint of 1e10 Hz,
// damping 0, as pendulum apparatus make it; or a stiff one, as while a
// finger rests on the ball) released from 30°.
void pendulum(bool stiff) {
  World w;
  const Vec2 top{1024, 200};
  const double L = kMetre, theta0 = M_PI / 6;
  auto b = ball(w, top + Vec2{std::sin(theta0), std::cos(theta0)} * L, 10);
  auto j = DistanceJoint::create(w.staticBody(), b, top, {}, 0, L);
  j->stiff = stiff;
  j->frequency = 1e10;
  j->damping = 0;
  w.addConstraint(j);
  std::vector<double> crossings;  // times the ball passes the bottom going one way
  double prevX = b->position().x - top.x, lastMax = 0, t = 0;
  const int steps = 60 * 60;
  for (int i = 0; i < steps; ++i) {
    step(w);
    t += kDt;
    const Vec2 d = b->position() - top;
    if (prevX > 0 && d.x <= 0) crossings.push_back(t - kDt * d.x / (d.x - prevX));
    prevX = d.x;
    if (i >= steps - 150) lastMax = std::max(lastMax, std::fabs(std::atan2(d.x, d.y)));
  }
  const double period = (crossings.back() - crossings.front()) / (crossings.size() - 1);
  const double exact = 4 * std::sqrt(L / kG) * ellipticK(std::sin(theta0 / 2));
  const char* suffix = stiff ? "_stiff" : "";
  std::printf("pendulum_period_error_pct%s %.4f\n", suffix, 100 * std::fabs(period - exact) / exact);
  std::printf("pendulum_amplitude_kept_pct%s %.3f\n", suffix, 100 * lastMax / theta0);
}

// How much of a 40 px swing of a mass hanging on a 1 Hz undamped spring is
// left after 20 s, the spring being made by `make`.
template <class Make>
double springKept(Make make) {
  World w;
  const Vec2 top{1024, 200};
  const double rest = 200, amplitude = 40;
  const double omega = 2 * M_PI;
  const double stretch = kG / (omega * omega);  // at equilibrium
  auto b = ball(w, top + Vec2{0, rest + stretch + amplitude}, 10);
  b->setAllowRotation(false);
  make(w, top, b, rest, omega);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 20 * 60; ++i) {
    step(w);
    if (i >= 19 * 60) {
      lo = std::min(lo, b->position().y);
      hi = std::max(hi, b->position().y);
    }
  }
  return 100 * (hi - lo) / 2 / amplitude;
}

// The system's own spring: impulses applied at the start of every step.
class Spring : public UserConstraint {
 public:
  Spring(std::shared_ptr<Body> b, Vec2 top, double rest, double k)
      : UserConstraint({b}), top_(top), rest_(rest), k_(k) {}
  void validate() override {
    Body& b = *body(0);
    const Vec2 d = b.position() - top_;
    const double len = d.length();
    b.applyImpulse(d / len * (-k_ * (len - rest_) * kDt), b.position());
  }

 private:
  Vec2 top_;
  double rest_, k_;
};

void springs() {
  const double joint = springKept([](World& w, Vec2 top, std::shared_ptr<Body> b, double rest, double omega) {
    auto j = DistanceJoint::create(w.staticBody(), b, top, {}, rest, rest);
    j->stiff = false;
    j->frequency = omega / (2 * M_PI);
    j->damping = 0;
    w.addConstraint(j);
  });
  const double user = springKept([](World& w, Vec2 top, std::shared_ptr<Body> b, double rest, double omega) {
    w.addConstraint(std::make_shared<Spring>(b, top, rest, b->mass() * omega * omega));
  });
  std::printf("spring_joint_amplitude_kept_pct %.3f\n", joint);
  std::printf("spring_user_amplitude_kept_pct %.3f\n", user);
  std::printf("spring_amplitude_kept_pct %.3f\n", std::min(joint, user));
}

// Five elastic steel balls on strings; the first is let go from 30°.
void cradle() {
  World w;
  const double r = 30, L = 235, theta0 = M_PI / 6;
  std::vector<std::shared_ptr<Body>> balls;
  auto group = InteractionGroup::create(false);
  for (int i = 0; i < 5; ++i) {
    const Vec2 top{1024 + (2 * r + 1) * (i - 2), 300};
    Vec2 at = top + Vec2{0, L};
    if (i == 0) at = top + Vec2{-std::sin(theta0), std::cos(theta0)} * L;
    auto b = ball(w, at, r);
    b->setAllowRotation(false);
    auto j = DistanceJoint::create(w.staticBody(), b, top, {}, L, L);
    j->stiff = false;
    j->frequency = 1e10;
    j->damping = 0;
    w.addConstraint(j);
    balls.push_back(b);
  }
  double vIn = 0, vOut = 0;
  bool hit = false;
  for (int i = 0; i < 90; ++i) {
    step(w);
    if (!hit) vIn = std::max(vIn, balls[0]->velocity().length());
    hit = hit || balls[4]->velocity().x > 1;
    vOut = std::max(vOut, balls[4]->velocity().x);
  }
  std::printf("cradle_far_ball_speed_pct %.2f\n", 100 * vOut / vIn);
}

// A ball thrown at 45° from the ground line: where it comes back down to it.
void projectile() {
  World w;
  const double v0 = 1000;
  const Vec2 start{200, 1200};
  auto b = ball(w, start, 5);
  b->setVelocity(Vec2{1, -1} * (v0 / std::sqrt(2.0)));
  Vec2 prev = b->position();
  double range = 0;
  for (int i = 0; i < 600 && range == 0; ++i) {
    step(w);
    const Vec2 p = b->position();
    if (prev.y < start.y && p.y >= start.y) {
      const double f = (start.y - prev.y) / (p.y - prev.y);
      range = prev.x + f * (p.x - prev.x) - start.x;
    }
    prev = p;
  }
  const double exact = v0 * v0 / kG;
  std::printf("projectile_range_error_pct %.4f\n", 100 * std::fabs(range - exact) / exact);
}

void freeFall() {
  World w;
  auto b = ball(w, {500, 100}, 5);
  step(w, 60);
  const double fallen = b->position().y - 100;
  std::printf("free_fall_speed_error_pct %.4f\n", 100 * std::fabs(b->velocity().y - kG) / kG);
  std::printf("free_fall_distance_error_pct %.4f\n", 100 * std::fabs(fallen - kG / 2) / (kG / 2));
}

}  // namespace

int main() {
  pendulum(false);
  pendulum(true);
  springs();
  cradle();
  projectile();
  freeFall();
  return 0;
}
