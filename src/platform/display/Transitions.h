#pragma once
// Transitions: easing curves of tweens, from a ratio of elapsed time (0 to
// 1) to a ratio of the change (0 to 1 at the ends; back and elastic curves
// overshoot in between). Names: "linear", "easeIn", "easeOut",
// "easeInOut", "easeOutIn", "easeInBack", "easeOutBack", "easeInOutBack",
// "easeOutInBack", "easeInElastic", "easeOutElastic", "easeInOutElastic",
// "easeOutInElastic", "easeInBounce", "easeOutBounce", "easeInOutBounce",
// "easeOutInBounce". The ease curves are cubic; "easeInQuad",
// "easeOutQuad" and "easeInOutQuad" are the quadratic ones.

#include <functional>
#include <string>

namespace platform::display {

class Transitions {
 public:
  using Curve = std::function<double(double)>;
  // The named curve; linear for an unknown name.
  static Curve get(const std::string& name);
  static bool has(const std::string& name);
  // Adds or replaces a named curve.
  static void registerCurve(const std::string& name, Curve curve);
};

}  // namespace platform::display
