#pragma once
// SpringSyBtn: the resonance apparatus's speed knob. A dial behind a small
// pentagonal window turns with the value: 0° at 0, −30° at 100. The value
// itself is kept by the apparatus's model; the knob shows it.

#include <memory>

#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace mech {

class SpringSyBtn : public platform::display::Sprite {
 public:
  static constexpr double cLen = 30;  // degrees of dial for the whole range

  static std::shared_ptr<SpringSyBtn> create();
  // Turns the dial to show `value` (0 to 100).
  void show(double value);
  // The dial's rotation in degrees.
  double dialDegrees() const;
  // The transparent area that takes the finger.
  const std::shared_ptr<platform::display::Quad>& dragArea() const { return area_; }

 protected:
  SpringSyBtn() = default;

 private:
  std::shared_ptr<platform::display::Sprite> dial_;
  std::shared_ptr<platform::display::Canvas> window_;
  std::shared_ptr<platform::display::Quad> area_;
};

}  // namespace mech
