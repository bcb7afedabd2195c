#pragma once
// ISoundChannel: what the channel wrapper needs of a playing channel, so
// that the channel table can be driven by fake channels in tests.

#include <functional>

namespace physics {

class ISoundChannel {
 public:
  virtual ~ISoundChannel() = default;
  // Play position, ms; it stands still once the channel stopped.
  virtual double position() const = 0;
  // 0 silent .. 1 full.
  virtual double volume() const = 0;
  virtual void setVolume(double volume) = 0;
  // Stops at once; no completion follows.
  virtual void stop() = 0;
  // Runs once when the sound has played to its end; an empty handler
  // stops listening.
  virtual void onComplete(std::function<void()> handler) = 0;
};

}  // namespace physics
