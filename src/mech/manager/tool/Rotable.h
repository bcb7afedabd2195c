#pragma once
// Rotable: the on-screen handle with which the rotation tool turns a body
// by hand. While a finger turns the body it shows, on the stage around the
// body's position, a faint circle of radius 150 px, a shaded sector from the
// finger's start direction to where it is now, and the body's angle in
// degrees; it sets the body's rotation from the finger's angle about the
// body. The handle itself is never shown. It sends "rotableIng" on itself at
// every start and "rotableEnd" at every end.

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/phys/Vec2.h"

namespace platform::display {
class Canvas;
class TextField;
class Touch;
}  // namespace platform::display
namespace platform::phys {
class Body;
}

namespace mech {

class MechanicsBase;

class Rotable : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.manager.tool::Rotable";
  // Radius of the circle and the sector (px).
  static constexpr double RADIUS = 150;
  // A sweep this close (rad) to a full turn is drawn unfilled, and the
  // direction flips when the finger comes this close to the start direction.
  static constexpr double FLIP_MARGIN = 0.15;

  // A handle for the apparatus `view` (held weakly), turning its body about
  // its position offset by (px, py).
  static std::shared_ptr<Rotable> create(const std::shared_ptr<MechanicsBase>& view, double px = 0,
                                         double py = 0);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Rotable"; }

  // One call per touch phase: began starts, moved turns, ended ends; a null
  // touch is ignored.
  void onTouch(const std::shared_ptr<platform::display::Touch>& touch);
  // Ends the display as at the end of a touch.
  void clearE();
  // Forgets the view and disposes the sector.
  void destory();

  // The body's rotation (rad) as shown: whole degrees (halves upward), plus
  // 360 once when negative.
  static long long displayedAngle(double rotation);

  // The drawing parts, for the tests: the overlay container on the stage,
  // the angle label (null before the first start), the sector.
  const std::shared_ptr<platform::display::Sprite>& overlay() const { return overlay_; }
  const std::shared_ptr<platform::display::TextField>& label() const { return label_; }
  const std::shared_ptr<platform::display::Canvas>& sector() const { return sector_; }
  // The direction flag (true: towards growing angles, clockwise on screen)
  // and whether the last sector was filled.
  bool clockwise() const { return dir_; }
  bool sectorFilled() const { return filled_; }

 protected:
  Rotable(const std::shared_ptr<MechanicsBase>& view, double px, double py);

 private:
  void start(platform::phys::Vec2 finger);
  void move(platform::phys::Vec2 finger);
  void end();
  void drawSector(platform::phys::Vec2 finger);
  std::shared_ptr<platform::phys::Body> body() const;

  std::weak_ptr<MechanicsBase> view_;
  double px_ = 0, py_ = 0;
  std::shared_ptr<platform::display::Sprite> overlay_;
  std::shared_ptr<platform::display::Canvas> circle_;
  std::shared_ptr<platform::display::Canvas> sector_;
  std::shared_ptr<platform::display::TextField> label_;
  platform::phys::Vec2 startPoint_;
  double startRotation_ = 0;
  double startAngle_ = 0;
  bool dir_ = false;
  bool filled_ = false;
  double r_ = 0;  // signed sweep of the last sector drawn (rad)
};

}  // namespace mech
