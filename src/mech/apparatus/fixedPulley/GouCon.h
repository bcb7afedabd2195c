#pragma once
// GouCon: a rope-direction handle of the fixed pulley. While the pulley's
// rope directions are edited the user drags it around the wheel: it stays
// on its circle in the direction of the finger (RopeDirection), draws its
// rope, tangent to the wheel, and the dashed triangle of handle, tangent
// point and wheel centre. Leaving the editing puts the rope end's hook at
// the handle and the rope's anchor at its tangent point.
//
// Coordinates: the fixed pulley's, px; rotation in radians, clockwise.

#include <memory>

#include "mech/apparatus/fixedPulley/RopeDirection.h"
#include "platform/display/Sprite.h"

namespace platform::display {
class Canvas;
class Event;
}  // namespace platform::display

namespace mech {

class FixedPulleyComp;

class GouCon : public platform::display::Sprite {
 public:
  // The rope's colour and width, as the pulley draws its rope.
  static constexpr std::uint32_t kRopeColour = 0xCC6633;
  static constexpr double kRopeWidth = 6;

  // `lineShape` and `fuShape` are the pulley's drawings this handle draws its
  // rope and its triangle into.
  static std::shared_ptr<GouCon> create(const std::shared_ptr<FixedPulleyComp>& pulley, bool isLeft,
                                        std::shared_ptr<platform::display::Canvas> lineShape,
                                        std::shared_ptr<platform::display::Canvas> fuShape);

  const bool isLeft;
  // Where the handle stands and where its rope leaves the wheel.
  const RopeDirection& direction() const { return _dir; }
  const RopeDirection::Vec2& qieP() const { return _dir.qieP; }
  // Puts the handle (and redraws).
  void setDirection(const RopeDirection& d);
  // A finger at `touch` (pulley coordinates): the handle follows it.
  void dragTo(RopeDirection::Vec2 touch);
  // Redraws the rope and the triangle.
  void freshLine();
  // Shows or hides the handle with its drawings.
  void show(bool on);
  // Removes the touch listener and drops the picture.
  void disposeAll();

 private:
  GouCon(bool isLeft, std::shared_ptr<platform::display::Canvas> lineShape,
         std::shared_ptr<platform::display::Canvas> fuShape);
  void onTouch(platform::display::Event& event);

  std::weak_ptr<FixedPulleyComp> fixedPulleyComp;
  std::shared_ptr<platform::display::Canvas> lineShape, fuShape;
  std::shared_ptr<platform::display::DisplayObject> _pic;
  RopeDirection _dir;
  bool _touched = false;
};

}  // namespace mech
