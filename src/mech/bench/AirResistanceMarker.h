#pragma once
// AirResistanceMarker: a small badge at the bench's top left, under the
// header, that stands while the world's air resistance is on (F3 or the
// world settings): its picture "air_resistance_mark" of "commonAtlas" and
// the language text "air_resistance". It takes no touches.

#include <memory>

#include "platform/display/Sprite.h"

namespace mech {

class AirResistanceMarker : public platform::display::Sprite {
 public:
  // Distance from the bench's left edge and from the header's bottom (units).
  static constexpr double kMargin = 20;
  static std::shared_ptr<AirResistanceMarker> create();
  std::string className() const override { return "AirResistanceMarker"; }

 private:
  AirResistanceMarker() = default;
  void build();
};

}  // namespace mech
