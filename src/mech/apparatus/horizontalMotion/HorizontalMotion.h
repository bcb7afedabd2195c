#pragma once
// HorizontalMotion: the horizontal-motion launcher. Two equal ramps stand
// one above the other on one frame; the upper one ends in a short ledge
// from which its ball flies off level, the lower one runs out onto a long
// floor. Two coupled stoppers hold the balls at the same place of their
// ramps; the launch button frees both at once with the same speed down the
// ramp (LaunchSetting), so the thrown ball keeps pace with the rolling one;
// reset brings both back to the stoppers.
//
// Launcher coordinates: origin at the centre of the background, y down,
// units. Saved: the base record only; a restored launcher holds both balls
// with the stoppers at the top.

#include <memory>

#include "mech/body/Box.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class HorizontalMotion : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::HorizontalMotion";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kWidth = 1320, kHeight = 1200;
  static constexpr double kBallRadius = 18;
  // The ledge's right end, where the upper ball flies off, and the floor's top.
  static constexpr double kLedgeEndX = -270, kLedgeTopY = -365, kFloorTopY = 240;
  static constexpr double kLampMs = 500;

  static std::shared_ptr<HorizontalMotion> create();
  ~HorizontalMotion() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HorizontalMotion"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  void init() override;
  // Ball pictures follow their balls.
  void update() override;
  void destory() override;

  // Both stoppers (and held balls) to x, kept within the ramps.
  void moveStoppersTo(double x);
  // Frees both held balls down their ramps; nothing when they are free.
  void launch();
  // Holds both free balls at the stoppers again; nothing when they are held.
  void reset();

  // Parts and state, for tests.
  const std::shared_ptr<platform::phys::Body>& lowerBall() const { return b1; }
  const std::shared_ptr<platform::phys::Body>& upperBall() const { return b2; }
  bool held() const;
  double stopperX() const;
  const std::shared_ptr<platform::display::Image>& lowerStopper() const { return _drag1; }
  const std::shared_ptr<platform::display::Image>& upperStopper() const { return _drag2; }
  const std::shared_ptr<platform::ui::Button>& launchButton() const { return _btn; }
  const std::shared_ptr<platform::ui::Button>& resetButton() const { return resetBtn_; }
  const std::shared_ptr<platform::display::MovieClip>& lamp() const { return _light; }
  const std::shared_ptr<platform::display::DisplayObject>& tip() const { return tip_; }
  // A point in launcher units from world units.
  platform::phys::Vec2 toLocal(platform::phys::Vec2 world) const;

 protected:
  HorizontalMotion();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void buildPictures();
  void buildFrameShapes();
  void buildBalls();
  void buildControls();
  void onStopperTouch(platform::display::Event& e, platform::display::DisplayObject& stopper);
  void onLaunchTouch(platform::display::Event& e);
  void cancelLamp();

  std::shared_ptr<platform::display::Image> bg_, _drag1, _drag2, _ct1, _ct2, _ball1, _ball2;
  std::shared_ptr<platform::display::DisplayObject> tip_;
  std::shared_ptr<platform::ui::Button> _btn, resetBtn_;
  std::shared_ptr<platform::display::MovieClip> _light;
  std::shared_ptr<platform::phys::Body> b1, b2;
  std::shared_ptr<platform::phys::WeldJoint> j1, j2;
  double grabDx_ = 0;
  platform::core::TimerQueue::Id lampTimer_ = 0;
};

}  // namespace mech
