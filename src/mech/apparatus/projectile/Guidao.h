#pragma once
// Guidao: the projectile board's launch track: a ramp ending in a short
// level piece, with a release knob that slides along the ramp and a ball
// held at the knob by a weld. open() lets the ball go down the ramp at the
// knob's launch speed; close() welds it back at the knob. Dispatches the
// plain events "began" and "ended" when the knob is grabbed and let go;
// touches on the knob go no further up the display tree.
//
// Track units: px, origin at the body's origin, y down; the level piece's
// top is at y = 42.5 from x = 65 to 185.

#include <memory>
#include <vector>

#include "mech/body/Box.h"
#include "platform/display/Image.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class Guidao : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pingpao::Guidao";
  static constexpr double kBallRadius = 16;
  // The level piece: a 120 × 25 box centred here.
  static constexpr double kLevelX = 125, kLevelY = 55;
  // The ramp: a 300 × 25 box turned by the ramp angle, centred so that its
  // top runs under the ball's path at the knob and meets the level piece's top.
  static constexpr double kRampLength = 300, kRampThickness = 25;
  static platform::phys::Vec2 rampCentre();
  // The bend from the ramp into the level piece: an arc of this radius
  // tangent to both tops, made of kBendPieces straight pieces, so that the
  // ball turns level without a knock.
  static constexpr double kBendRadius = 120;
  static constexpr int kBendPieces = 8;
  static constexpr double kSeamOverlap = 3;
  static std::vector<platform::phys::Vec2> bendPoints();
  // The ball's hold point relative to the knob.
  static constexpr double kHoldDx = 43, kHoldDy = 11;

  static std::shared_ptr<Guidao> create();
  ~Guidao() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Guidao"; }

  void init() override;
  void update() override;
  void destory() override;

  // The hold weld leaves the world and the ball starts down the ramp.
  void open();
  // The hold weld goes back into the world (the ball returns to the knob).
  void close();
  // The ball at the knob's hold point at once, at rest (the weld keeps it there).
  void holdBall();
  // The ball stops where it is.
  void freezzBall();
  // Moves the knob to x (clamped to its travel), the ball's hold point with it.
  void setKnobX(double x);
  double knobX() const { return knobX_; }

  const std::shared_ptr<platform::phys::Body>& ball() const { return ball_; }
  std::shared_ptr<platform::phys::WeldJoint> _ballwj;
  const std::shared_ptr<platform::display::Image>& knob() const { return xf_; }
  // The body the drag tool moves when the track is touched (the board's, once set).
  std::shared_ptr<platform::phys::Body> dragTarget() const override;
  void setDragBody(const std::shared_ptr<platform::phys::Body>& b) { dragBody_ = b; }

 protected:
  Guidao();

 private:
  void onKnobTouch(platform::display::Event& e);

  std::shared_ptr<platform::phys::Body> ball_;
  std::weak_ptr<platform::phys::Body> dragBody_;
  std::shared_ptr<platform::display::Image> gh_, ballPic_, xfz_, gq_, xf_;
  double knobX_ = -146;
  double grabDx_ = 0;
  bool grabbing_ = false;
};

}  // namespace mech
