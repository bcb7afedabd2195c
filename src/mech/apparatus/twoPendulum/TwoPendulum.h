#pragma once
// TwoPendulum: two pendulums A and B of one fixed length hung side by side
// from one ceiling mount, so close that their steel balls touch at rest. The
// user types each ball's mass (g), pulls a ball aside and lets it go; the
// balls strike each other elastically. While a ball is pulled, and during a
// run, an arc and a degree label show each string's deflection; the panel
// plots both balls' horizontal displacements (A red, B yellow) against the
// simulated time of the run. Saved with the base record and the two masses
// the user typed; a restored apparatus starts with an empty, hidden panel.
//
// Apparatus units: origin at the mount's centre, y down; the rods hang from
// (−26, 16) and (26, 16) and the balls' centres rest 420 below the origin.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mech/oscillator/AngleLabel.h"
#include "mech/body/Box.h"
#include "mech/oscillator/PhaseBall.h"
#include "mech/apparatus/twoPendulum/TwoWaveplantform.h"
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

class TwoPendulum : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::TwoPendulum";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // Frame origin to each ball's centre at rest (300 cm at 1.4 units per cm).
  static constexpr double kLength = 420;
  static constexpr double kPivotX = 26, kPivotY = 16;
  // The rod ends 3 units above the ball's top: ball point (0, −29).
  static constexpr double kTieY = -29;
  static constexpr double kRod = kLength + kTieY - kPivotY;  // 375
  static constexpr double kPanelOffsetX = 500;
  static constexpr double kStartMass = 50;
  static constexpr double kRodFrequency = 1e10;
  // How far (units) the frame must travel under a finger before it counts as moved.
  static constexpr double kFrameMoved = 1;

  static std::shared_ptr<TwoPendulum> create();
  ~TwoPendulum() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TwoPendulum"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // The base build (the frame body), then the parts; needs the shell as parent.
  void init() override;
  void update() override;
  // Takes both balls out of the shell and destroys the panel, then the base's release.
  void destory() override;

  // The base record and the two masses ("massA", "massB", whole grams).
  Value getData() override;
  // The base's restore (init at its end), then the masses; absent keys keep "50".
  void setData(const Value& record) override;

  // The Stop button: both balls hang at rest again; the curves stay.
  void stop();
  void toggleWaveform();
  // The fields' focus changes (index 0 = A, 1 = B; also heard from the fields).
  void fieldFocusIn();
  void fieldFocusOut(int index);

  // A ball's pivot and rest centre, global.
  platform::display::Point pivot(int index) const;
  platform::display::Point restPoint(int index) const;

  // Parts and state, for the bench's tools and tests.
  const std::shared_ptr<PhaseBall>& ball(int index) const { return balls_[index & 1]; }
  const std::shared_ptr<TwoWaveplantform>& panel() const { return panel_; }
  const std::shared_ptr<AngleLabel>& angleLabel(int index) const { return angleLabels_[index & 1]; }
  const std::shared_ptr<platform::ui::TextInput>& massField(int index) const { return fields_[index & 1]; }
  const std::shared_ptr<platform::phys::DistanceJoint>& rod(int index) const { return rods_[index & 1]; }
  const std::shared_ptr<platform::ui::Button>& stopButton() const { return stopButton_; }
  const std::shared_ptr<platform::ui::Button>& waveformButton() const { return waveButton_; }
  bool running() const { return running_; }
  bool pulled() const { return pulled_; }
  bool anglesShown() const { return anglesShown_; }
  // Which balls' angles are drawn (indices, in the order they joined).
  const std::vector<int>& angleBalls() const { return angleBalls_; }
  double runStart() const { return startTime_; }

 protected:
  TwoPendulum();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void buildControls();
  void drawPlumbs();
  void placeBalls();
  void applyMass(int index);
  void hookListeners();

  std::shared_ptr<platform::display::Image> ding_;
  std::array<std::shared_ptr<platform::display::TextField>, 2> markers_, labels_;
  std::array<std::shared_ptr<platform::ui::TextInput>, 2> fields_;
  std::shared_ptr<platform::ui::Button> stopButton_, waveButton_;
  std::shared_ptr<platform::display::Canvas> plumbs_, strings_;
  std::array<std::shared_ptr<AngleLabel>, 2> angleLabels_;
  std::array<std::shared_ptr<PhaseBall>, 2> balls_;
  std::array<std::shared_ptr<platform::phys::DistanceJoint>, 2> rods_;
  std::shared_ptr<TwoWaveplantform> panel_;
  std::shared_ptr<platform::phys::Shape> dragArea_;
  std::array<double, 2> masses_{kStartMass, kStartMass};
  std::vector<int> angleBalls_;
  bool running_ = false, pulled_ = false, anglesShown_ = false, frameDragged_ = false, frameMoved_ = false;
  platform::display::Point dragFrom_;
  double startTime_ = 0;
};

}  // namespace mech
