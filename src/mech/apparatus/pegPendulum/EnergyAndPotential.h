#pragma once
// EnergyAndPotential: the pendulum with a peg bar. A ball on a string hangs
// from a ceiling mount with a movable horizontal bar below it; when the
// swinging string meets the bar it wraps round the bar's left end (the peg)
// and the ball swings on on the shorter string, unwrapping when it leaves
// the bar. A bar dropped with its peg within 10 units of the centre line
// snaps straight under the mount. A dashed reference line, dragged up and
// down, marks a height to compare how high the ball rises on either side.
// The apparatus counts full oscillations (the ball's turns back at its
// release point) and shows the running time of the simulated clock. Fields: the
// string length (cm, PendulumControls::kUnitsPerCm units each) and the ball's mass (g). Saved with the
// base record, the two fields, the bar's place and the line's height; keys a
// record lacks give "300", "10", the bar at (100, 115) and the line at
// (−500, 400). A restored apparatus starts at rest with the count at 0.
//
// Apparatus units: origin at the mount's centre, y down; the string is tied
// at (0, 16).

#include <memory>
#include <string>

#include "mech/body/Box.h"
#include "mech/apparatus/pegPendulum/EnergyDangban.h"
#include "mech/apparatus/pegPendulum/PegString.h"
#include "mech/oscillator/PhaseBall.h"
#include "mech/apparatus/pegPendulum/PhaseDot.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace platform::phys {
class DistanceJoint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class EnergyAndPotential : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::EnergyAndPotential";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kAnchorY = 16;
  static constexpr double kBarX = 100, kBarY = 115;
  static constexpr double kLineX = -500, kLineY = 400, kLineLength = 1000;
  static constexpr double kStartMass = 10;
  static constexpr double kStringFrequency = 1e10;
  // The fastest the ball may go (units/s, about 100 m/s): a finger pulling
  // it beyond its string's reach sets the string against the drag tool, and
  // what that leaves in the ball is cut back to this.
  static constexpr double kMaxBallSpeed = 2e4;

  static std::shared_ptr<EnergyAndPotential> create();
  ~EnergyAndPotential() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EnergyAndPotential"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  // Where a tap on the toolbox tile puts it.
  std::optional<platform::display::Point> footholdGlobalPoint() const override;
  std::optional<platform::display::Point> dragDropPoint() const override { return platform::display::Point{0, 0}; }

  // The base build (the frame body), then the parts; needs the shell as parent.
  void init() override;
  void update() override;
  // Removes the pass sensor, the bar, the ball and the listeners, then the base's release.
  void destory() override;

  // The base record and "bl" (cm), "mass" (g), "barX", "barY" (the bar's
  // origin from the frame's) and "lineY" (the reference line's height).
  Value getData() override;
  // The base's restore (init at its end), then the keys present, clamped.
  void setData(const Value& record) override;

  // The Stop button (and leaving the mass field): unwraps, hangs the ball at rest.
  void stop();
  // Leaving the length field: the ball hangs anew on the new length.
  void lengthFocusOut();
  void massFocusOut();

  // The string length (units) from the length field.
  double stringLength() const;
  // The frame's position, and a global point in frame units.
  platform::display::Point framePosition() const;
  platform::display::Point toFrame(const platform::display::Point& global) const;
  // The peg in frame units.
  platform::display::Point pegPoint() const;

  // Parts and state, for the bench's tools and tests.
  const std::shared_ptr<PhaseBall>& ball() const { return ball_; }
  const std::shared_ptr<PhaseDot>& passSensor() const { return dot_; }
  const std::shared_ptr<EnergyDangban>& bar() const { return bar_; }
  const std::shared_ptr<platform::display::Sprite>& referenceLine() const { return refLine_; }
  const std::shared_ptr<platform::ui::TextInput>& lengthField() const { return lengthInput_; }
  const std::shared_ptr<platform::ui::TextInput>& massField() const { return massInput_; }
  const std::shared_ptr<platform::display::TextField>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::display::TextField>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<platform::ui::Button>& stopButton() const { return stopButton_; }
  const std::shared_ptr<platform::phys::DistanceJoint>& stringJoint() const { return joint_; }
  const std::shared_ptr<platform::display::Canvas>& stringLine() const { return string_; }
  bool running() const { return running_; }
  bool pulled() const { return pulled_; }
  bool wrapped() const { return wrapped_; }
  bool suppressed() const { return suppressed_; }
  bool barDragged() const { return barDragged_; }
  int count() const { return steps_ < 0 ? 0 : steps_; }
  double runStart() const { return startTime_; }

 protected:
  EnergyAndPotential();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void buildControls();
  void buildReferenceLine();
  void hookListeners();
  void setString(const platform::display::Point& base);
  void hangBall();
  void applyMass();
  void showCount();
  void moveBarBy(double dx, double dy);
  void onBarDragBegin();
  void onBarDragEnd();
  void startRun();
  void countReturns();

  std::shared_ptr<platform::display::Image> ding_;
  std::shared_ptr<platform::display::TextField> lengthLabel_, massLabel_, countLabel_, timeLabel_;
  std::shared_ptr<platform::ui::TextInput> lengthInput_, massInput_;
  std::shared_ptr<platform::ui::Button> stopButton_;
  std::shared_ptr<platform::display::Canvas> string_;
  std::shared_ptr<platform::display::Sprite> refLine_;
  std::shared_ptr<PhaseBall> ball_;
  std::shared_ptr<PhaseDot> dot_;
  std::shared_ptr<EnergyDangban> bar_;
  std::shared_ptr<platform::phys::DistanceJoint> joint_;
  std::shared_ptr<platform::phys::WeldJoint> frameWeld_;
  platform::display::Point base_ = PegString::kBase;
  bool running_ = false, pulled_ = false, wrapped_ = false, suppressed_ = false;
  bool barDragged_ = false, barWasDragged_ = false;
  int steps_ = -1;
  // The count's watch: the side of the centre line the run was released on
  // (±1), whether the ball last headed out towards it, and the world step
  // last looked at (nothing moves while paused).
  int releaseSide_ = 1;
  bool homeward_ = false;
  double lastStep_ = -1;
  double startTime_ = 0;
  double barX0_ = 0, lastPegOffset_ = 0;
  double mass_ = kStartMass;
};

}  // namespace mech
