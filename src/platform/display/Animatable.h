#pragma once
// Animatable: something the juggler advances every frame (tweens, delayed
// calls, frame clips). Once complete the juggler drops it.

namespace platform::display {

class Animatable {
 public:
  virtual ~Animatable() = default;
  // Moves on by `seconds` of frame time.
  virtual void advanceTime(double seconds) = 0;
  virtual bool isComplete() const { return false; }
  // The object this animates (tweens: their target), for removal by target.
  virtual const void* animationTarget() const { return nullptr; }
};

}  // namespace platform::display
