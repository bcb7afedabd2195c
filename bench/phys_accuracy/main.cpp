// Physical accuracy of the world against closed-form values, in the lab's
// units (204.08 px = 1 m, gravity 2000 px/s², 1/60 s steps, 40 iterations).
// Prints "name value" lines.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/phys/DistanceJoint.h"
#include "platform/phys/UserConstraint.h"
#include "platform/phys/World.h"
#include "platform/phys/ContactScenes.h"
#include "platform/phys/JointScenes.h"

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

// The system's own spring: one impulse a step, between steps, the first of
// them half a step's (a leapfrog), as the app's spring gives them.
class Spring : public UserConstraint {
 public:
  Spring(std::shared_ptr<Body> b, Vec2 top, double rest, double k)
      : UserConstraint({b}), top_(top), rest_(rest), k_(k) {}
  void validate() override {
    Body& b = *body(0);
    const Vec2 d = b.position() - top_;
    const double len = d.length();
    b.applyImpulse(d / len * (-k_ * (len - rest_) * kDt * share_), b.position());
    share_ = 1;
  }

 private:
  Vec2 top_;
  double rest_, k_;
  double share_ = 0.5;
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
  // Two-sided: a spring that gains swing is as wrong as one that loses it.
  std::printf("spring_amplitude_off_pct %.3f\n", std::max(std::fabs(joint - 100), std::fabs(user - 100)));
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

// Ropes, pin chains and springs across mass ratios (JointScenes.h): the worst
// energy gain (% of the lift energy, positions and velocities read at one
// instant), the fastest body and the widest pin gap at rest, per family over
// 60 s; each case on stderr.
void energy() {
  using scenes::EnergyCase;
  using scenes::Hold;
  struct Worst {
    double gain = 0, speed = 0;
  };
  auto report = [](const char* family, const EnergyCase& c, const scenes::EnergyReading& r) {
    std::fprintf(stderr, "%s links %d load %g rod %g swing %g: gain %.3g%% speed %.3g gap %.3g\n", family,
                 c.links, c.loadGrams, c.rodGrams, c.swingDeg, 100 * r.gainOfLift, r.maxSpeed, r.maxSeparation);
  };
  Worst rope, pin, spring;
  double gapTo1000 = 0, gapBeyond = 0;
  for (int links : {7, 14, 28})
    for (double load : {10.0, 108.0, 243.0, 2000.0})
      for (double swing : {0.0, 45.0}) {
        EnergyCase c{Hold::Rope, load, 10, links, swing};
        const auto r = scenes::HangingChain(c).run(60);
        report("rope", c, r);
        rope.gain = std::max(rope.gain, r.gainOfLift);
        rope.speed = std::max(rope.speed, r.maxSpeed);
      }
  for (Hold hold : {Hold::Pin, Hold::SoftPin, Hold::Spring})
    for (double ratio : {1e-5, 1e-3, 1.0, 64.0, 1e3, 1e5})
      for (double swing : {0.0, 45.0}) {
        EnergyCase c{hold, 10 * ratio, 10, 0, swing};
        const auto r = scenes::HangingChain(c).run(60);
        report(hold == Hold::Spring ? "spring" : hold == Hold::Pin ? "pin" : "softpin", c, r);
        Worst& w = hold == Hold::Spring ? spring : pin;
        w.gain = std::max(w.gain, r.gainOfLift);
        w.speed = std::max(w.speed, r.maxSpeed);
        if (hold != Hold::Spring && swing == 0) (ratio <= 1e3 ? gapTo1000 : gapBeyond) = std::max(ratio <= 1e3 ? gapTo1000 : gapBeyond, r.maxSeparation);
      }
  // Swung ropes for a minute: the worst share of the swing kept and of the
  // energy lost (two-sided with the gain above), and the widest pin of a
  // 2 kg load at rest.
  double kept = 1e9, lost = 0, stretch = 0, gain = 0, fastest = 0;
  for (int links : {7, 14, 28})
    for (double load : {10.0, 243.0, 2000.0})
      for (double swing : {30.0, 60.0}) {
        EnergyCase c{Hold::Rope, load, 10, links, swing};
        const auto r = scenes::HangingChain(c).run(60);
        std::fprintf(stderr, "rope links %d load %g swing %g: swing kept %.1f%% energy lost %.2f%% gain %.3g%%\n",
                     links, load, swing, 100 * r.swingKept, 100 * r.lossOfLift, 100 * r.gainOfLift);
        kept = std::min(kept, r.swingKept);
        lost = std::max(lost, r.lossOfLift);
        gain = std::max(gain, r.gainOfLift);
        fastest = std::max(fastest, r.maxSpeed);
      }
  for (int links : {7, 14, 28})
    stretch = std::max(stretch, scenes::HangingChain({Hold::Rope, 2000, 10, links, 0}).run(5).maxSeparation);
  std::printf("rope_swing_kept_pct_after_60s %.1f\n", 100 * kept);
  std::printf("rope_energy_loss_pct_of_lift %.2f\n", 100 * lost);
  std::printf("rope_swing_energy_gain_pct_of_lift %.3f\n", 100 * gain);
  std::printf("rope_swing_max_speed %.1f\n", fastest);
  std::printf("rope_pin_stretch_px_2kg %.3f\n", stretch);
  std::printf("rope_energy_gain_pct_of_lift %.3f\n", 100 * rope.gain);
  std::printf("rope_max_speed %.1f\n", rope.speed);
  std::printf("pin_energy_gain_pct_of_lift %.3f\n", 100 * pin.gain);
  std::printf("pin_max_speed %.1f\n", pin.speed);
  std::printf("pin_gap_at_rest_to_1000 %.3f\n", gapTo1000);
  std::printf("pin_gap_at_rest_beyond_1000 %.3f\n", gapBeyond);
  std::printf("spring_energy_gain_pct_of_lift %.3f\n", 100 * spring.gain);
  std::printf("spring_max_speed %.1f\n", spring.speed);
}

// A pile of 1,000 boxes, 50 columns of 20 standing 2 px apart on the floor:
// the fastest box after 5 s (px/s; a settled pile is below 1).
void pile() {
  World w;
  auto floor = Body::create(BodyType::Kinematic, {1024, 1936});
  floor->addShape(Shape::box(4000, 1000, {}, 0, Material::glass()));
  w.addBody(floor);
  for (int i = 0; i < 1000; ++i) {
    auto b = Body::create(BodyType::Dynamic, {24 + (i % 50) * 42.0, 1436 - 20.5 - (i / 50) * 42.0});
    b->addShape(Shape::box(40, 40, {}, 0, Material::al()));
    w.addBody(b);
  }
  step(w, 5 * 60);
  double fastest = 0;
  for (const auto& b : w.bodies()) fastest = std::max(fastest, b->velocity().length());
  std::printf("pile_fastest_after_5s %.1f\n", fastest);
}

// Columns of boxes and a 1,500-box pile let go 2 px apart (ContactScenes.h):
// the fastest box as a share of a fall from the top (above 100 % the pile
// made energy), the most a box sank into the one below beyond its gap, when
// the last box came below 1 px/s, and the fastest box after 5 s.
void columns() {
  struct Case {
    const char* name;
    int columns, rows;
  };
  for (const Case& c : {Case{"column50", 1, 50}, Case{"column70", 1, 70}, Case{"columns10x50", 10, 50},
                        Case{"pile1500", 50, 30}}) {
    const auto r = scenes::boxPile(c.columns, c.rows, 10);
    std::printf("%s_fastest_pct_of_fall %.1f\n", c.name, 100 * r.fastest / r.fallSpeed);
    std::printf("%s_sink_px %.2f\n", c.name, r.sink);
    std::printf("%s_settled_s %.2f\n", c.name, r.settledAfter);
    std::printf("%s_fastest_after_5s %.2f\n", c.name, r.fastestAt5s);
  }
}

// A steel ball and a drawn (aluminium) circle rolling down the aluminium
// board from 5° to 45°: the worst departure from (2/3)·g·sinθ; and the
// furthest a box, or a stack of three, set down on it below its friction
// angle creeps in 20 s.
void slopes() {
  double roll = 0, creep = 0;
  for (double degrees : {5.0, 10.0, 20.0, 30.0, 45.0})
    for (auto [m, r] : {std::pair{Material::steel(), 20.0}, std::pair{Material::al(), 30.0}}) {
      const double exact = 2.0 / 3.0 * kG * std::sin(degrees * M_PI / 180);
      roll = std::max(roll, 100 * std::fabs(scenes::rollingGain(degrees, m, r).gain - exact) / exact);
    }
  for (double degrees : {0.0, 15.0, 28.0})
    for (int stacked : {1, 3})
      creep = std::max(creep, scenes::restingCreep(degrees, Material::al(), {100, 30}, stacked).distance);
  std::printf("roll_accel_error_pct %.4f\n", roll);
  std::printf("box_on_slope_creep_px_20s %.6f\n", creep);
}

}  // namespace

int main() {
  pendulum(false);
  pendulum(true);
  springs();
  cradle();
  projectile();
  freeFall();
  energy();
  slopes();
  pile();
  columns();
  return 0;
}
