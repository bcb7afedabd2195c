#pragma once
// ConicalBall: the conical pendulum's ball, a sprite the user drags sideways.
// A drag moves it on the circle of radius 250 about its apparatus's origin,
// at most 170 units either side. It tells its apparatus by two non-bubbling
// events: "ballDragBegin" when a touch begins on it, "ballStart" when the
// touch ends (moved or not).

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"

namespace mech {

class ConicalBall : public physics::BaseSprite {
 public:
  static constexpr const char* BALL_DRAG_BEGIN = "ballDragBegin";
  static constexpr const char* BALL_START = "ballStart";

  static std::shared_ptr<ConicalBall> create();
  std::string className() const override { return "ConicalBall"; }

  // At rest again: (0, 250), no rotation, scale 1, both offsets 0.
  void reset();
  // One drag step by dx stage units.
  void dragBy(double dx);

  double originY = 250;
  double currentX = 0;  // horizontal offset: the drag's, kept at release
  double currentY = 0;  // depth offset of the run
  double endY = 250;    // y at release

  const std::shared_ptr<platform::display::Image>& picture() const { return picture_; }

 protected:
  ConicalBall();

 private:
  std::shared_ptr<platform::display::Image> picture_;
};

}  // namespace mech
