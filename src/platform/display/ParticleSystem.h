#pragma once
// ParticleSystem: an emitter of short-lived textured particles (steam,
// smoke, sparks) drawn as one quad batch. It runs on the animation clock:
// add it to the juggler, and every advance emits at the configured rate
// while it emits, moves each particle under the configured gravity, fades
// and grows it over its life and drops it at the end. Positions are in the
// system's own units; angles in radians, clockwise from +x (y down), so
// -π/2 is straight up. Randomness comes from the Context's source.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Texture.h"

namespace platform::display {

class ParticleSystem : public QuadBatch, public Animatable {
 public:
  // What the emitter makes; each "variance" spreads its value evenly by ± that much.
  struct Config {
    double emissionRate = 50;  // particles a second
    int maxParticles = 200;    // never more alive at once
    double lifespan = 1, lifespanVariance = 0;  // s
    double speed = 100, speedVariance = 0;      // units/s
    double angle = -1.5707963267948966, angleVariance = 0;  // radians
    double sourceVarianceX = 0, sourceVarianceY = 0;        // units about the emitter
    double gravityX = 0, gravityY = 0;                      // units/s²
    double startSize = 16, endSize = 16;                    // units across
    double startAlpha = 1, endAlpha = 0;
    std::uint32_t color = 0xFFFFFF;
  };
  struct Particle {
    double x, y, vx, vy, age, life;
  };

  static std::shared_ptr<ParticleSystem> create(std::shared_ptr<Texture> texture, const Config& config);

  const Config& config() const { return config_; }
  Config& config() { return config_; }
  double emitterX() const { return emitterX_; }
  double emitterY() const { return emitterY_; }
  void setEmitterX(double x) { emitterX_ = x; }
  void setEmitterY(double y) { emitterY_ = y; }

  // Emits for `seconds` (forever by default); the living particles go on.
  void start(double seconds = std::numeric_limits<double>::infinity());
  // Stops emitting; `clear` also drops every living particle.
  void stop(bool clear = false);
  bool isEmitting() const { return emitLeft_ > 0; }
  int numParticles() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void advanceTime(double seconds) override;
  std::string className() const override { return "ParticleSystem"; }

 protected:
  ParticleSystem(std::shared_ptr<Texture> texture, const Config& config);

 private:
  void emit();
  // Stamps the living particles into the batch.
  void redraw();

  std::shared_ptr<Texture> texture_;
  Config config_;
  double emitterX_ = 0, emitterY_ = 0;
  double emitLeft_ = 0, owed_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace platform::display
