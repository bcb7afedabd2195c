#pragma once
// SpringVibrator: a ball hung from a fixed mount by the app's spring, free
// to move only up and down along a guide under the mount. The user pulls the
// ball with the drag tool and lets it go; the world makes it oscillate. Every
// real release starts a run whose displacement the panel plots against the
// simulation clock; the Trail button shows a strobe trail of the ball, the
// Stop button hangs it at rest again. The spring keeps its popup (stiffness
// and damping); saved with its frequency (`fre`) and damping (`dam`).
//
// Apparatus units: origin at the mount's centre, y down; the spring is tied
// at (0, 15) and to the ball's top, its rest length (159) the distance with
// the ball's centre 200 below; the ball hangs m·g/k lower at rest.
//
// Readings: the popup's k (N/m), the ball's 500 g on its face and the
// panel's time on the experiment clock agree: the ball swings with the
// period 2π·√(m/k) on that clock (SpringVibratorReading).

#include <memory>
#include <optional>
#include <string>

#include "mech/body/Box.h"
#include "mech/oscillator/PhaseBall.h"
#include "mech/apparatus/springVibrator/SpringShadow.h"
#include "mech/apparatus/springVibrator/SpringWavePlatform.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class LineJoint;
class Shape;
}  // namespace platform::phys

namespace mech {

class QXSpringJoint;
class SpringJointView;

class SpringVibrator : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::SpringVibrator";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kWidth = 200, kHeight = 100;
  static constexpr double kBallY = 200;
  static constexpr double kSpringTopY = 15;
  static constexpr double kPanelOffsetX = 500;
  // The spring as a new vibrator has it, and the popup's range of both.
  static constexpr double kFrequency = 1, kDamping = 0;
  static constexpr double kMinFrequency = 0.1, kMaxFrequency = 2, kMaxDamping = 1;
  // The ball's mass (g), shown on its face: heavy enough that the stiffest
  // spring (200 N/m) still swings over 15 steps of the clock a period.
  static constexpr double kBallMass = 500;

  static std::shared_ptr<SpringVibrator> create();
  ~SpringVibrator() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringVibrator"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // The base build (the mount body), then buttons, ball, trail, panel,
  // listeners, spring and guide, grab area; needs the shell as parent.
  void init() override;
  void update() override;
  // Takes the ball and the spring's view off the bench, then the base's release.
  void destory() override;
  // The base record with `fre` and `dam`.
  Value getData() override;
  // The base restore, then the spring's damping (0 when absent) and
  // frequency (1 when absent), each clamped to the popup's range.
  void setData(const Value& record) override;

  // The buttons.
  void stop();
  void toggleTrack();
  void toggleWaveform();

  // Parts and state, for the bench's tools and tests.
  const std::shared_ptr<PhaseBall>& ball() const { return ball_; }
  const std::shared_ptr<QXSpringJoint>& spring() const { return sj_; }
  std::shared_ptr<SpringJointView> springView() const;
  const std::shared_ptr<platform::phys::LineJoint>& guide() const { return guide_; }
  const std::shared_ptr<SpringWavePlatform>& panel() const { return wave_; }
  const std::shared_ptr<SpringShadow>& trail() const { return shadow_; }
  const std::shared_ptr<platform::ui::Button>& trackButton() const { return trackBtn_; }
  const std::shared_ptr<platform::ui::Button>& waveButton() const { return waveBtn_; }
  const std::shared_ptr<platform::ui::Button>& stopButton() const { return stopBtn_; }
  bool ballStart() const { return ballStart_; }
  bool notDrag() const { return notDrag_; }
  int runStart() const { return time_; }
  int shadowStep() const { return shadowStep_; }
  // The plotted displacement of this frame's ball position (units).
  double displacement() const;
  // Where the ball rests below the mount origin: 200 + m·g/k, within the guide.
  double restBelow() const;
  // The ball's mass as its face shows it ("500g").
  const std::shared_ptr<platform::display::TextField>& massLabel() const { return massLabel_; }

 protected:
  SpringVibrator();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  bool isSensorItem() const override { return true; }

 private:
  void buildButtons();
  void buildSpring();
  void hookListeners();
  void lockSpringEnds();
  void placePanel();
  // The spring pushes with the stiffness that gives the ball the period
  // 2π·√(m/k) on the experiment clock for the frequency it has now.
  void tuneSpring();
  // Puts the ball at rest where its weight and the spring balance, so a
  // new, restored or stopped vibrator hangs still instead of bobbing by m·g/k.
  void hangAtRest();

  std::shared_ptr<platform::display::Image> ding_;
  std::shared_ptr<platform::ui::Button> trackBtn_, waveBtn_, stopBtn_;
  std::shared_ptr<PhaseBall> ball_;
  std::shared_ptr<platform::display::TextField> massLabel_;
  std::shared_ptr<QXSpringJoint> sj_;
  std::shared_ptr<platform::phys::LineJoint> guide_;
  std::shared_ptr<SpringWavePlatform> wave_;
  std::shared_ptr<SpringShadow> shadow_;
  std::shared_ptr<platform::phys::Shape> grabArea_;
  bool ballStart_ = false, notDrag_ = false, moveing_ = false;
  int time_ = 0;
  int shadowStep_ = 0;
  // The world step after which the new spring has pushed once and the ball is let go.
  std::optional<double> settleFrom_;
};

}  // namespace mech
