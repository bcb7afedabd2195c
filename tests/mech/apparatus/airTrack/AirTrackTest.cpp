// The air track: bumpers send gliders (and coupled trains) back at the
// speed they came; elastic collisions keep momentum and energy, coupling
// keeps momentum; which kinds couple and where; the photogates read the
// glider's own speed; the pump switches friction, steam and sound; records keep a glider's
// mass; deleting one of a coupled pair frees the other.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "mech/support/ApparatusFixture.h"
#include "mech/apparatus/airTrack/AirTrack.h"
#include "mech/apparatus/airTrack/AirTrackCar1.h"
#include "mech/apparatus/airTrack/AirTrackCar2.h"
#include "mech/apparatus/airTrack/AirTrackCar3.h"
#include "mech/apparatus/airTrack/AirTrackCar4.h"
#include "platform/display/Juggler.h"
#include "platform/phys/World.h"

namespace {

using mech::AirTrack;
using mech::AirTrackCarBase;
using platform::phys::Vec2;

// Runs gliders on a simulated air track and checks the speeds, masses, coupling, gate readings and
// steam that result. A test places its gliders through glider(), lets frame() move the bench, then
// reads the speeds back through vx(). The steam runs on the Juggler's clock, which steamFor()
// advances by itself. Tests that loop over cases call SetUp() again for each case, on top of the
// call the framework has already made, so that no case inherits the track of the one before. Where
// gliders meet, the expected speeds follow from conservation of momentum.
class AirTrackTest : public mechtest::ApparatusFixture {
 protected:
  // Where the track is placed. Y grows downwards, so kCarY takes half a glider's height off the
  // rail surface to rest its underside there.
  static constexpr double kX = 1024, kY = 900;
  // A glider resting on the rail stands with its centre here.
  static constexpr double kCarY = kY + AirTrack::kSurface - AirTrackCarBase::kHeight / 2;

  void SetUp() override {
    ApparatusFixture::SetUp();
    track = AirTrack::create();
    mechtest::BenchDouble::put(track, kX, kY);
  }
  // A positive vx sends the glider to the right. It keeps the mass it was created with; a test
  // that wants another sets it afterwards.
  template <class T>
  std::shared_ptr<T> glider(double x, double vx = 0) {
    auto g = T::create();
    mechtest::BenchDouble::put(g, x, kCarY);
    g->body()->setVelocity({vx, 0});
    return g;
  }
  static double vx(const AirTrackCarBase& g) { return g.body()->velocity().x; }
  // The animation clock runs the steam.
  static void steamFor(double seconds) {
    // Fixed steps of 1/60 s, so 0.3 s comes to about 18 advances, however long the test really
    // takes.
    for (double t = 0; t < seconds; t += 1.0 / 60) platform::display::Juggler::instance().advanceTime(1.0 / 60);
  }

  std::shared_ptr<AirTrack> track;
};

TEST_F(AirTrackTest, ABumperSendsALoneGliderBackAtTheSpeedItCame) {
  for (double v : {300.0, -300.0}) {
    SCOPED_TRACE(v);
    SetUp();
    auto g = glider<mech::AirTrackCar2>(kX + (v > 0 ? 300 : -300), v);
    // The product with v stays positive while the glider moves the way it was sent, so one
    // condition serves both directions; 120 frames bound the wait if it never turns.
    for (int i = 0; i < 120 && vx(*g) * v > 0; ++i) frame();
    frame(10);
    EXPECT_NEAR(vx(*g), -v, 1e-6);
    EXPECT_NEAR(g->body()->position().y, kCarY, 0.5) << "stays on the rail";
  }
}

TEST_F(AirTrackTest, ElasticCollisionKeepsMomentumAndEnergy) {
  struct Case {
    // With m1 at 40 g the closed form below gives b a speed of 200, about 133.3 and 200; the
    // second is (2·40·250 + 40·(−100)) / 120.
    double m2, v1, v2;
  } cases[] = {{40, 200, 0}, {80, 250, -100}, {20, 150, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m2 << " g, " << c.v1 << ", " << c.v2);
    SetUp();
    auto a = glider<mech::AirTrackCar2>(kX - 200, c.v1);
    auto b = glider<mech::AirTrackCar2>(kX + 50, c.v2);
    b->body()->setMass(c.m2);
    const double m1 = a->body()->mass(), m2 = b->body()->mass();
    ASSERT_NEAR(m1, 40, 1e-9);
    const double p0 = m1 * c.v1 + m2 * c.v2, e0 = 0.5 * m1 * c.v1 * c.v1 + 0.5 * m2 * c.v2 * c.v2;
    frame(90);
    ASSERT_GT(b->body()->position().x - a->body()->position().x, 107.5) << "they have met and parted";
    const double p = m1 * vx(*a) + m2 * vx(*b), e = 0.5 * m1 * vx(*a) * vx(*a) + 0.5 * m2 * vx(*b) * vx(*b);
    EXPECT_NEAR(p, p0, 0.01 * std::abs(p0));
    EXPECT_NEAR(e, e0, 0.02 * e0);
    // Closed form of a one-dimensional elastic collision.
    EXPECT_NEAR(vx(*b), (2 * m1 * c.v1 + (m2 - m1) * c.v2) / (m1 + m2), 0.02 * std::abs(c.v1));
  }
}

TEST_F(AirTrackTest, FacingCouplersStickOtherKindsBounce) {
  // Numbered from 1 so that the trace prints the kind's own number, as in "3 meets 4".
  enum Kind { K1 = 1, K2, K3, K4 };
  struct Case {
    // The side counts, not just the pair: K3 to the left of K4 couples, K4 to the left of K3 does
    // not.
    Kind left, right;
    bool couples;
  } cases[] = {{K3, K4, true}, {K4, K3, false}, {K2, K1, false}, {K1, K2, false}, {K1, K1, true}, {K1, K4, true}};
  auto make = [this](Kind k, double x, double v) -> std::shared_ptr<AirTrackCarBase> {
    switch (k) {
      case K1: return glider<mech::AirTrackCar1>(x, v);
      case K2: return glider<mech::AirTrackCar2>(x, v);
      case K3: return glider<mech::AirTrackCar3>(x, v);
      default: return glider<mech::AirTrackCar4>(x, v);
    }
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " meets " << c.right);
    SetUp();
    auto a = make(c.left, kX - 200, 150);
    auto b = make(c.right, kX + 20, 0);
    b->body()->setPosition({b->body()->position().x, kCarY - 0.3});  // a little higher
    const double p0 = a->body()->mass() * 150;
    frame(80);
    // Gliders of one train share the same allCar, so equality here means that they have coupled.
    EXPECT_EQ(a->allCar == b->allCar, c.couples);
    const double p = a->body()->mass() * vx(*a) + b->body()->mass() * vx(*b);
    EXPECT_NEAR(p, p0, 0.01 * p0) << "momentum";
    if (!c.couples) continue;
    EXPECT_NEAR(vx(*a), vx(*b), 1e-3) << "one train";
    // Two equal masses share the momentum of one: 150 · m / 2m = 75.
    EXPECT_NEAR(vx(*a), 75, 0.75);
    const double gap = b->body()->position().x - a->body()->position().x;
    const auto box = a->body()->bounds();
    // Half of each glider lies between the two centres, which makes one full width when both are
    // equally wide.
    EXPECT_NEAR(gap, box.maxX - box.minX, 1e-3) << "the right one just beside the left";
  }
}

TEST_F(AirTrackTest, ACoupledPairTurnsAtTheBumperAsOne) {
  auto a = glider<mech::AirTrackCar1>(kX + 150, 120);
  auto b = glider<mech::AirTrackCar1>(kX + 300, 0);
  // Coupling halves 120 to 60, and the bumper then reverses it. Waiting for a speed strictly below
  // zero keeps an instant at exactly zero from ending the loop early.
  for (int i = 0; i < 600 && !(vx(*a) < 0); ++i) frame();
  ASSERT_EQ(a->allCar, b->allCar);
  frame(5);
  EXPECT_NEAR(vx(*a), -60, 1);
  EXPECT_NEAR(vx(*b), -60, 1);
}

TEST_F(AirTrackTest, EachGateShowsTheSpeedOfWhatPassesIt) {
  struct Case {
    double x, v;
    bool left;
  } cases[] = {{kX - 500, 180, true}, {kX + 450, -87.5, false}, {kX - 334.95, 0, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.v);
    SetUp();
    auto g = glider<mech::AirTrackCar2>(c.x, c.v);
    std::string shown;
    double simulated = 0;
    for (int i = 0; i < 100; ++i) {
      frame();
      const std::string now = c.left ? track->leftText() : track->rightText();
      // Must come before shown is filled: the empty string marks the first frame with a reading,
      // and that frame's speed is the one to compare with.
      if (now != "0" && shown.empty()) simulated = vx(*g);
      // A return to "0" is ignored, so the last real reading is kept after the glider has left the
      // gate.
      if (now != "0") shown = now;
    }
    if (c.v == 0) {
      EXPECT_EQ(c.left ? track->leftText() : track->rightText(), "0") << "a glider at rest in the gate";
      continue;
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), simulated, 0.005 * std::abs(simulated));
    // The sign is part of the reading: the glider sent left at −87.5 must show a negative number,
    // within about 0.44.
    EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), c.v, 0.005 * std::abs(c.v));
  }
}

TEST_F(AirTrackTest, ThePumpSwitchesFrictionSteamAndSound) {
  auto g = glider<mech::AirTrackCar2>(kX - 300, 200);
  frame(3);
  steamFor(0.3);
  EXPECT_NEAR(vx(*g), 200, 1e-6) << "frictionless with the pump on";
  EXPECT_TRUE(track->pumpOn());
  EXPECT_TRUE(track->humming());
  EXPECT_TRUE(track->steam()->isEmitting());
  EXPECT_GT(track->steam()->numParticles(), 10);
  // The steam blows out of the rail along its length and up.
  for (auto& p : track->steam()->particles()) {
    EXPECT_LE(std::abs(p.x), AirTrack::kHalfWidth);
    EXPECT_LT(p.y, -66 + 1e-9);
  }
  track->togglePump();
  EXPECT_FALSE(track->humming());
  EXPECT_FALSE(track->steam()->isEmitting());
  // Stopping the emitter leaves the particles already in the air, so the clock has to run on until
  // they expire.
  steamFor(0.3);
  EXPECT_EQ(track->steam()->numParticles(), 0) << "the last wisps are gone";
  // Sound and emitter are checked straight after the toggle, friction only once two frames have
  // run.
  frame(2);
  EXPECT_DOUBLE_EQ(g->body()->shapes().front()->material().dynamicFriction, 0.1);
  EXPECT_DOUBLE_EQ(track->body()->shapes().front()->material().dynamicFriction, 0.1);
  const double slower = vx(*g);
  frame(10);
  EXPECT_LT(vx(*g), slower);
  track->togglePump();
  frame(2);
  EXPECT_DOUBLE_EQ(g->body()->shapes().front()->material().dynamicFriction, 0);
  EXPECT_DOUBLE_EQ(track->body()->shapes().front()->material().dynamicFriction, 0);
  EXPECT_TRUE(track->humming());
  steamFor(0.1);
  EXPECT_GT(track->steam()->numParticles(), 0);

  // A removed track leaves no steam on the clock and no sound.
  auto steam = track->steam();
  // The local steam pointer lets the particle system still be examined after the track has left
  // the bench with its parent.
  track->parent()->removeFromParent();
  EXPECT_FALSE(platform::display::Juggler::instance().contains(steam.get()));
  EXPECT_EQ(steam->numParticles(), 0);
  EXPECT_FALSE(track->humming());
}

TEST_F(AirTrackTest, AGlidersMassSurvivesTheRecord) {
  auto g = glider<mech::AirTrackCar3>(kX, 0);
  g->body()->setMass(65);
  const auto record = g->getData();
  auto back = mech::AirTrackCar3::create();
  // The record is applied before the glider is put on the bench, so placing it must not reset the
  // mass to the default.
  back->setData(record);
  mechtest::BenchDouble::put(back, kX, kCarY);
  EXPECT_NEAR(back->body()->mass(), 65, 1e-9);
  auto fresh = mech::AirTrackCar3::create();
  auto old = record;
  old.erase("carMass");
  fresh->setData(old);
  mechtest::BenchDouble::put(fresh, kX, kCarY);
  EXPECT_NEAR(fresh->body()->mass(), 40, 1e-9) << "older files: 40 g";
}

TEST_F(AirTrackTest, DeletingOneOfACoupledPairFreesTheOther) {
  auto a = glider<mech::AirTrackCar1>(kX - 100, 100);
  auto b = glider<mech::AirTrackCar1>(kX + 20, 0);
  frame(30);
  ASSERT_EQ(a->allCar, b->allCar);
  b->parent()->removeFromParent();
  EXPECT_EQ(a->group().size(), 1u);
  // Faster than before, so that the rebound at full speed shows the glider no longer shares
  // momentum with its deleted partner.
  a->body()->setVelocity({300, 0});
  for (int i = 0; i < 200 && vx(*a) > 0; ++i) frame();
  frame(5);
  EXPECT_NEAR(vx(*a), -300, 1e-6) << "alone off the bumper";
}

}  // namespace
