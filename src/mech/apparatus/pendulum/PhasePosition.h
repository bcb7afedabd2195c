#pragma once
// PhasePosition: the simple pendulum of the toolbox: a steel ball on a
// string from a ceiling mount, with fields for the string length (cm, 1.4172
// units each: 300 cm is 425.2 units) and the ball's mass (g). The user pulls
// the ball aside and lets it go; the world's physics swings it. While it is
// pulled an arc shows the string's deflection in degrees; every real
// release starts a run, whose horizontal displacement the panel plots
// against the simulated time (the last three runs kept). Stop hangs the
// ball at rest again. Saved with the base record only: a restored pendulum
// starts with "300", "10" and an empty, hidden panel.
//
// Apparatus units: origin at the mount's centre, y down; the string is tied
// at (0, 16).

#include <memory>
#include <string>

#include "mech/oscillator/AngleLabel.h"
#include "mech/body/Box.h"
#include "mech/oscillator/PendulumControls.h"
#include "mech/oscillator/PhaseBall.h"
#include "mech/apparatus/pendulum/PhaseWaveform.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace platform::phys {
class DistanceJoint;
class Shape;
}  // namespace platform::phys

namespace mech {

class PhasePosition : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PhasePosition";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kUnitsPerCm = PendulumControls::kUnitsPerCm;
  static constexpr double kAnchorY = 16;
  static constexpr double kPanelOffsetX = 500;
  static constexpr double kBallMass = 10;
  static constexpr double kStringFrequency = 1e10;
  // The string's least maximum (units): a 0 cm string still holds the ball.
  static constexpr double kShortestString = 1;

  static std::shared_ptr<PhasePosition> create();
  ~PhasePosition() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PhasePosition"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // The base build (the frame body), then the parts; needs the shell as parent.
  void init() override;
  void update() override;
  // Takes the ball out of the shell and destroys the panel, then the base's release.
  void destory() override;

  // The Stop button: the ball hangs at rest again, the run (if any) ends.
  void stop();
  // The Waveform button: shows or hides the panel.
  void toggleWaveform();
  // The fields' focus changes (also heard from the fields themselves).
  void fieldFocusIn();
  void lengthFocusOut();
  void massFocusOut();

  // String length in units from the length field (whole centimetres × kUnitsPerCm).
  double stringLength() const;
  // The anchor in global units.
  platform::display::Point anchor() const;

  // Parts and state, for the bench's tools and tests.
  const std::shared_ptr<PhaseBall>& ball() const { return ball_; }
  const std::shared_ptr<PhaseWaveform>& panel() const { return panel_; }
  const std::shared_ptr<AngleLabel>& angleLabel() const { return angleLabel_; }
  const std::shared_ptr<platform::ui::TextInput>& lengthField() const { return lengthInput_; }
  const std::shared_ptr<platform::ui::TextInput>& massField() const { return massInput_; }
  const std::shared_ptr<platform::ui::Button>& stopButton() const { return stopButton_; }
  const std::shared_ptr<platform::ui::Button>& waveformButton() const { return waveButton_; }
  const std::shared_ptr<platform::phys::DistanceJoint>& stringJoint() const { return joint_; }
  const std::shared_ptr<platform::display::Canvas>& plumbLine() const { return plumb_; }
  const std::shared_ptr<platform::display::Canvas>& stringLine() const { return string_; }
  bool running() const { return running_; }
  bool pulled() const { return pulled_; }
  bool angleShown() const { return angleShown_; }
  double runStart() const { return startTime_; }

 protected:
  PhasePosition();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void buildControls();
  void buildString();
  void drawPlumb();
  void applyMass();
  void hookListeners();

  std::shared_ptr<platform::display::Image> ding_;
  std::shared_ptr<platform::display::TextField> lengthLabel_, massLabel_;
  std::shared_ptr<platform::ui::TextInput> lengthInput_, massInput_;
  std::shared_ptr<platform::ui::Button> stopButton_, waveButton_;
  std::shared_ptr<platform::display::Canvas> plumb_, string_;
  std::shared_ptr<AngleLabel> angleLabel_;
  std::shared_ptr<PhaseBall> ball_;
  std::shared_ptr<PhaseWaveform> panel_;
  std::shared_ptr<platform::phys::DistanceJoint> joint_;
  std::shared_ptr<platform::phys::Shape> dragArea_;
  bool running_ = false, pulled_ = false, angleShown_ = false, frameDragged_ = false;
  double startTime_ = 0;
  double mass_ = kBallMass;
};

}  // namespace mech
