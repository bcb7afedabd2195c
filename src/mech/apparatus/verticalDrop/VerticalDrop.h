#pragma once
// VerticalDrop: the hammer-and-plate apparatus, a horizontal throw beside a
// free fall. Two balls hang at one height either side of an upright plate;
// the user swings the hammer up (its own bench item, pivoted on the frame)
// and lets it go; striking the plate it frees both balls and throws the
// left one horizontally at 500 units/s per radian the hammer was raised,
// while the other drops. Both paths are traced until each ball's first
// bounce; both reach the floor together. Reset brings everything back.
//
// Frame coordinates: origin at the centre of the background, y down, units.
// Saved: the base record only (the frame builds plate, hammer and balls at
// every build; the hammer's shell is never saved).

#include <memory>

#include "mech/body/Box.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/phys/CbType.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class AngleJoint;
class InteractionListener;
class PivotJoint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class Bai;
class Ball;

class VerticalDrop : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::VerticalDrop";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kWidth = 440, kHeight = 620;
  // A let-go below this rotation (rad, raised to the right) arms a strike.
  static constexpr double kArmRotation = -0.2;
  // The thrown ball's speed per radian of the hammer's raise (units/s).
  static constexpr double kThrowPerRadian = 500;

  static std::shared_ptr<VerticalDrop> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VerticalDrop"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  void init() override;
  // The armed frame's work: free the balls once the hammer passes upright,
  // trace the free balls' paths until they bounce.
  void update() override;
  void destory() override;

  // The hammer's touch: taken (its rotation unlocked) and let go (a strike
  // armed when it was raised far enough and the balls are held).
  void grabHammer();
  void letGoHammer();
  // The hammer met the plate while armed.
  void strike();
  void reset();

  // Parts and state, for tests.
  const std::shared_ptr<Ball>& thrownBall() const { return b1; }
  const std::shared_ptr<Ball>& fallingBall() const { return b2; }
  const std::shared_ptr<Bai>& plate() const { return bai; }
  const std::shared_ptr<Bai>& hammer() const { return chui; }
  bool armed() const { return armed_; }
  bool awaitingStrike() const { return listening_ && !struck_; }
  bool held(int ball) const;
  bool tracing(int ball) const { return ball == 1 ? _draw1 : _draw2; }
  // Points of each trace drawn since its last reset (frame units).
  int tracePoints(int ball) const { return ball == 1 ? points1_ : points2_; }
  const std::shared_ptr<platform::ui::Button>& resetButton() const { return resetBtn_; }
  platform::phys::Vec2 toLocal(platform::phys::Vec2 world) const;

 protected:
  VerticalDrop();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void buildParts();
  void setHeld(bool on);
  void settleHammerAndPlate();
  void resetTraces();
  void stopListening();

  std::shared_ptr<platform::display::Image> bg_;
  std::shared_ptr<Bai> bai, chui;
  std::shared_ptr<Ball> b1, b2;
  std::shared_ptr<platform::phys::WeldJoint> plateWeld_, bj1, bj2;
  std::shared_ptr<platform::phys::PivotJoint> pivot_;
  std::shared_ptr<platform::phys::AngleJoint> swing_;
  platform::phys::CbTypePtr baiCb, chuiCb;
  std::shared_ptr<platform::phys::InteractionListener> strikeListener_;
  std::shared_ptr<platform::display::Canvas> _bSx1, _bSx2;
  std::shared_ptr<platform::ui::Button> resetBtn_;
  bool _draw1 = false, _draw2 = false, armed_ = false, listening_ = false, struck_ = false;
  int points1_ = 0, points2_ = 0;
  double _chuiRotate = 0;
};

}  // namespace mech
