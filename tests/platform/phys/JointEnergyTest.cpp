// Joints never add energy to what they hold: total energy (kinetic,
// gravitational and the spring's elastic) stays within 1 % of the hanging
// mass's lift energy above its start over a minute, nothing runs away, and a
// pin at rest keeps its two anchors together (JointScenes.h). Pins and
// springs from 1 : 1e5 to 1e5 : 1 between rod and load, at rest and swung
// from 45°; ropes of 10 g to 2 kg.

#include <gtest/gtest.h>

#include "platform/phys/JointScenes.h"

namespace platform::phys::test {
namespace {

using scenes::EnergyCase;
using scenes::Hold;

class JointEnergyTest : public testing::TestWithParam<EnergyCase> {};

TEST_P(JointEnergyTest, KeepsTheEnergyItStartedWith) {
  const EnergyCase c = GetParam();
  const auto r = scenes::HangingChain(c).run(60);
  EXPECT_LT(r.gainOfLift, 0.01);
  EXPECT_LT(r.maxSpeed, 1e4) << "px/s";
  if (c.hold != Hold::Rope && c.hold != Hold::Spring && c.swingDeg == 0) {
    EXPECT_LT(r.maxSeparation, 1.0) << "px";
  }
}

std::vector<EnergyCase> cases() {
  std::vector<EnergyCase> out;
  for (Hold hold : {Hold::Pin, Hold::SoftPin, Hold::Spring})
    for (double ratio : {1e-5, 1e-3, 1.0, 64.0, 1e3, 1e5})
      for (double swing : {0.0, 45.0}) out.push_back({hold, 10 * ratio, 10, 0, swing});
  for (int links : {7, 14, 28}) out.push_back({Hold::Rope, 10, 10, links, 0});
  for (int links : {7, 14}) out.push_back({Hold::Rope, 10, 10, links, 45});
  // Loads 30, 70 and 570 times a link, whose pull stiffens the links' turning.
  for (int links : {7, 14, 28})
    for (double load : {108.0, 243.0, 2000.0})
      for (double swing : {0.0, 45.0}) out.push_back({Hold::Rope, load, 10, links, swing});
  return out;
}

std::string name(const testing::TestParamInfo<EnergyCase>& info) {
  const EnergyCase& c = info.param;
  const char* hold = c.hold == Hold::Rope      ? "Rope"
                     : c.hold == Hold::Pin     ? "Pin"
                     : c.hold == Hold::SoftPin ? "SoftPin"
                                               : "Spring";
  return std::string(hold) + (c.hold == Hold::Rope ? std::to_string(c.links) + "Links" : "") + "Load" +
         std::to_string(static_cast<long long>(c.loadGrams * 1e6)) + "ug" + (c.swingDeg > 0 ? "Swung" : "AtRest");
}

INSTANTIATE_TEST_SUITE_P(HangingChains, JointEnergyTest, testing::ValuesIn(cases()), name);

// A rope's soft pins give way by what hangs below them, not by the two links
// they join: a bob swung on a rope keeps its swing (10 s of it here; the
// minute, and the light loads at 60°, are bench/phys_accuracy's rows), and a
// heavy load at rest stretches no pin by more than 2 px.
class RopeSwingTest : public testing::TestWithParam<EnergyCase> {};

TEST_P(RopeSwingTest, KeepsItsSwingAndHardlyStretches) {
  const EnergyCase c = GetParam();
  const auto r = scenes::HangingChain(c).run(c.swingDeg > 0 ? 10 : 3);
  EXPECT_LT(r.gainOfLift, 0.01);
  EXPECT_LT(r.maxSeparation, 2.0) << "px";
  if (c.swingDeg > 0) {
    EXPECT_GT(r.swingKept, 0.95);
  }
}

INSTANTIATE_TEST_SUITE_P(Ropes, RopeSwingTest,
                         testing::Values(EnergyCase{Hold::Rope, 2000, 10, 10, 0}, EnergyCase{Hold::Rope, 2000, 10, 28, 0},
                                         EnergyCase{Hold::Rope, 2000, 10, 7, 60}, EnergyCase{Hold::Rope, 2000, 10, 10, 60},
                                         EnergyCase{Hold::Rope, 243, 10, 14, 30}, EnergyCase{Hold::Rope, 10, 10, 14, 30},
                                         EnergyCase{Hold::Rope, 2000, 10, 28, 60}),
                         name);

// A soft spring's stiffness leaves the turning out, so a small wheel held
// far off its centre turns under it faster than the spring's own frequency:
// one impulse a step would outrun that turning; the spring keeps its energy
// (kinetic + elastic, no gravity) for 20 s all the same.
TEST(JointEnergy, ASpringOnAFarAnchorOfASmallWheelKeepsItsEnergy) {
  World w;
  w.setGravity({0, 0});
  const double r = 5, grams = 10, rest = 100, hz = 2;
  auto wheel = Body::create(BodyType::Dynamic, {1000, 500});
  wheel->addShape(Shape::circle(r, {}, Material::steel()));
  wheel->setMass(grams);
  w.addBody(wheel);
  const Vec2 anchor{50, 0};  // in the wheel's frame, ten radii off its centre
  // The fixed end straight above the anchor: 30 px stretched, across the arm.
  const Vec2 top = wheel->localPointToWorld(anchor) + Vec2{0, -(rest + 30)};
  auto spring = DistanceJoint::create(w.staticBody(), wheel, top, anchor, rest, rest);
  spring->stiff = false;
  spring->frequency = hz;
  spring->damping = 0;
  w.addConstraint(spring);
  const double k = grams * std::pow(2 * M_PI * hz, 2);
  // Read at one instant: the poses half a step on (see HangingChain::energy).
  auto energy = [&] {
    const Vec2 v = wheel->velocity();
    const double x =
        (scenes::HangingChain::pointAhead(*wheel, anchor, 0.5 / 60 / w.lastSubsteps()) - top).length() - rest;
    return 0.5 * grams * v.dot(v) + 0.5 * wheel->inertia() * wheel->angularVel() * wheel->angularVel() +
           0.5 * k * x * x;
  };
  const double start = energy();
  double most = start, fastest = 0;
  for (int i = 0; i < 20 * 60; ++i) {
    w.step(1.0 / 60, 40, 40);
    most = std::max(most, energy());
    fastest = std::max(fastest, wheel->velocity().length());
  }
  EXPECT_LT(most, start * 1.01);
  EXPECT_LT(fastest, 1e4) << "px/s";
}

// A rope link spun about its soft pin, out of gravity, turns on at the speed
// it was given, as about a fixed pin. Its solve sees the step's end along the
// start's gradients, which the turning link's end leaves by ½·(h·ω)²·r; the
// spring must not take that curve for a stretch and damp it away, nor
// close it a step late, along the line of the step before.
TEST(JointEnergy, ALinkSpunAboutASoftPinKeepsItsSpin) {
  for (double turn : {0.02, 0.06, 0.09}) {  // rad a step
    SCOPED_TRACE(::testing::Message() << turn << " rad a step");
    World w;
    w.setGravity({0, 0});
    auto link = Body::create(BodyType::Dynamic, {1000 + 42.5 / 2, 500});
    link->addShape(Shape::box(42.5, 6, {}, 0, Material::al()));
    link->setMass(3.5);
    w.addBody(link);
    scenes::ropePin(w, w.staticBody(), link, {1000, 500});
    const double spin = turn * 60;
    link->setAngularVel(spin);
    link->setVelocity(Vec2{0, 42.5 / 2 * spin});
    for (int i = 0; i < 10 * 60; ++i) w.step(1.0 / 60, 40, 40);
    EXPECT_GT(link->angularVel(), 0.998 * spin);
    EXPECT_LT(link->angularVel(), 1.01 * spin);
  }
}

}  // namespace
}  // namespace platform::phys::test
