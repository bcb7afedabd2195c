#include "platform/display/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

namespace {

// Evenly in [value - variance, value + variance].
double spread(double value, double variance) {
  if (variance == 0) return value;
  return value + variance * (2 * core::Random::instance().uniform01() - 1);
}

// A frame longer than this (a stall) moves the particles as if it were this long.
constexpr double kLongestStep = 0.1;
// Sums of frame times fall short of round figures by rounding: a life or an
// emission that has this little left is over.
constexpr double kSlack = 1e-9;

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::shared_ptr<Texture> texture, const Config& config) {
  return std::shared_ptr<ParticleSystem>(new ParticleSystem(std::move(texture), config));
}

ParticleSystem::ParticleSystem(std::shared_ptr<Texture> texture, const Config& config)
    : texture_(std::move(texture)), config_(config) {
  setTouchable(false);
}

void ParticleSystem::start(double seconds) { emitLeft_ = std::max(0.0, seconds); }

void ParticleSystem::stop(bool clear) {
  emitLeft_ = 0;
  owed_ = 0;
  if (clear) {
    particles_.clear();
    reset();
  }
}

void ParticleSystem::emit() {
  if (int(particles_.size()) >= config_.maxParticles) return;
  const double a = spread(config_.angle, config_.angleVariance);
  const double v = std::max(0.0, spread(config_.speed, config_.speedVariance));
  const double life = spread(config_.lifespan, config_.lifespanVariance);
  if (!(life > 0)) return;
  particles_.push_back({spread(emitterX_, config_.sourceVarianceX), spread(emitterY_, config_.sourceVarianceY),
                        v * std::cos(a), v * std::sin(a), 0, life});
}

void ParticleSystem::advanceTime(double seconds) {
  if (!(seconds > 0)) return;
  const double dt = std::min(seconds, kLongestStep);
  for (auto& p : particles_) {
    p.vx += config_.gravityX * dt;
    p.vy += config_.gravityY * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.age += dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life - kSlack; }),
                   particles_.end());
  if (emitLeft_ > 0 && config_.emissionRate > 0) {
    const double span = std::min(dt, emitLeft_);
    emitLeft_ -= span;
    if (emitLeft_ < kSlack) emitLeft_ = 0;
    owed_ += span * config_.emissionRate;
    // Never more than the cap in one advance, whatever the rate.
    owed_ = std::min(owed_, double(config_.maxParticles));
    for (; owed_ >= 1; owed_ -= 1) emit();
  }
  redraw();
}

void ParticleSystem::redraw() {
  reset();
  for (const auto& p : particles_) {
    const double t = std::clamp(p.age / p.life, 0.0, 1.0);
    const double size = config_.startSize + (config_.endSize - config_.startSize) * t;
    const double alpha = config_.startAlpha + (config_.endAlpha - config_.startAlpha) * t;
    addRect(Rectangle{p.x - size / 2, p.y - size / 2, size, size}, texture_, config_.color,
            std::clamp(alpha, 0.0, 1.0));
  }
}

}  // namespace platform::display
