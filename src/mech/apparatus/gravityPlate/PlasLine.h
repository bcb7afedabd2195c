#pragma once
// PlasLine: one plumb line drawn on the centre-of-gravity plate: a red line
// 1 px wide from its own origin to a point, in its own coordinates. It
// lives on the plate, so it turns with the plate once its hook is free.

#include <memory>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace platform::display {
class Canvas;
}

namespace mech {

class PlasLine : public platform::display::Sprite {
 public:
  static constexpr unsigned kColour = 0xFF0000;
  // The picture is kept, not shown.
  static std::shared_ptr<PlasLine> create(std::shared_ptr<platform::display::DisplayObject> picture = nullptr);
  std::string className() const override { return "PlasLine"; }
  // Clears the line and draws it from the origin to `end`.
  void draw(platform::display::Point end);
  // The end last drawn.
  platform::display::Point end() const { return _end; }
  void imgHeight(double) {}

 private:
  PlasLine();
  std::shared_ptr<platform::display::Canvas> _shape;
  platform::display::Point _end{0, 0};
};

}  // namespace mech
