// Particle systems on the animation clock: particles come at the emission
// rate and never beyond the cap, fly under gravity as thrown bodies do, die
// at the end of their life, and stopping leaves or clears the living ones.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Juggler.h"
#include "platform/display/ParticleSystem.h"

namespace platform::display {
namespace {

constexpr double kFrame = 1.0 / 60;

void run(Animatable& a, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += kFrame) a.advanceTime(kFrame);
}

TEST(ParticleSystemTest, EmitsAtItsRateUpToItsCap) {
  struct Case {
    double rate, life, seconds;
    int cap, alive;
  };
  // Alive after `seconds`: rate × min(seconds, life), or the cap.
  const Case cases[] = {{60, 10, 1, 500, 60}, {120, 0.5, 2, 500, 60}, {600, 10, 1, 100, 100}, {1e9, 10, 0.1, 50, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s, life " << c.life << " s, cap " << c.cap);
    ParticleSystem::Config cfg;
    cfg.emissionRate = c.rate;
    cfg.lifespan = c.life;
    cfg.maxParticles = c.cap;
    auto ps = ParticleSystem::create(Texture::fromColor(4, 4, 0xFFFFFFFFu), cfg);
    ps->start();
    run(*ps, c.seconds);
    EXPECT_NEAR(ps->numParticles(), c.alive, 1);
    EXPECT_LE(ps->numParticles(), c.cap);
  }
}

TEST(ParticleSystemTest, AParticleFliesAsAThrownBodyAndDiesAtTheEndOfItsLife) {
  ParticleSystem::Config cfg;
  cfg.emissionRate = 60;  // one in the first frame
  cfg.maxParticles = 1;
  cfg.speed = 1000;
  cfg.angle = -M_PI / 2;  // straight up
  cfg.gravityY = 360.5;
  cfg.lifespan = 1;
  auto ps = ParticleSystem::create(Texture::fromColor(4, 4, 0xFFFFFFFFu), cfg);
  ps->setEmitterX(10);
  ps->setEmitterY(-66);
  ps->start();
  ps->advanceTime(kFrame);
  ps->stop();
  ASSERT_EQ(ps->numParticles(), 1);
  run(*ps, 0.5);
  const auto& p = ps->particles().front();
  const double t = p.age;
  ASSERT_NEAR(t, 0.5, 1e-9);
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.vy, -1000 + 360.5 * t, 1e-6);
  // y = y0 - v t + g t² / 2, within the frame-step's own g t Δt / 2.
  EXPECT_NEAR(p.y, -66 - 1000 * t + 0.5 * 360.5 * t * t, 360.5 * t * kFrame);
  run(*ps, 0.5);
  EXPECT_EQ(ps->numParticles(), 0);
  EXPECT_EQ(ps->numQuads(), 0);
}

TEST(ParticleSystemTest, StoppingLeavesTheLivingParticlesUnlessCleared) {
  ParticleSystem::Config cfg;
  cfg.emissionRate = 100;
  cfg.lifespan = 0.5;
  auto ps = ParticleSystem::create(Texture::fromColor(4, 4, 0xFFFFFFFFu), cfg);
  Juggler clock;
  clock.add(ps);
  ps->start();
  run(clock, 0.3);
  const int alive = ps->numParticles();
  ASSERT_GT(alive, 20);
  ps->stop();
  EXPECT_FALSE(ps->isEmitting());
  clock.advanceTime(kFrame);
  EXPECT_LE(ps->numParticles(), alive) << "no new ones";
  EXPECT_GT(ps->numParticles(), 0) << "the living ones fly on";
  run(clock, 0.5);
  EXPECT_EQ(ps->numParticles(), 0);
  ps->start(0.1);  // a burst of a tenth of a second
  run(clock, 0.1);
  EXPECT_NEAR(ps->numParticles(), 10, 1);
  EXPECT_FALSE(ps->isEmitting());
  ps->stop(true);
  EXPECT_EQ(ps->numParticles(), 0);
  EXPECT_TRUE(clock.contains(ps.get())) << "it stays on the clock, to start again";
}

}  // namespace
}  // namespace platform::display
