#pragma once
// SpiralMicrometer: the screw micrometer. The body to be measured is
// clamped between the anvil (left) and the spindle, which the thimble
// (0.024 mm a step) or the ratchet (0.002 mm a step) drives right to open
// and left to close; the opening is a count of 0.002 mm units shown by the
// sleeve and thimble scales (0.5 mm a turn, 50 divisions). A body in the way
// stops the spindle: the thimble then stops turning while the ratchet turns
// idly. The lock lever freezes the screw and shows the magnified scales and
// the reading in millimetres with three decimals.
//
// Micrometer coordinates: origin at its centre, px; the sleeve's zero at
// x 0, its base line at y -88; the spindle at x -123 + 0.006 px a unit.

#include <memory>

#include "mech/base/MechanicsBase.h"
#include "mech/apparatus/micrometer/MicrometerScrew.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class Roller;
class ScalerH;
class ScalerV;

class SpiralMicrometer : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.micrometer::SpiralMicrometer";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr const char* kAtlas = "SpiralMicrometer";
  static constexpr double kSpindleX = -123, kSpindleY = -87.5, kSpindleMass = 300;
  static constexpr double kAnvilWidth = 67, kWeldFrequency = 1000000;
  // While the screw turns, the spindle weld pulls with at most this force
  // (g·px/s², about 0.1 N): like a real ratchet it slips once the spindle
  // presses a body, so the body is held, not crushed into the anvil step
  // after step. The spindle is carried by the screw, so gravity does not
  // load the weld (its gravitational mass is 0).
  static constexpr double kTurnForce = 2e4;

  static std::shared_ptr<SpiralMicrometer> create();
  ~SpiralMicrometer() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpiralMicrometer"; }

  void init() override;
  // The reading follows the spindle's contacts (a clamped body settles).
  void update() override;
  void destory() override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // The screw: count and lock.
  const MicrometerScrew& screw() const { return _screw; }
  bool isLocked() const { return _screw.locked; }
  // A thimble or ratchet step, as the rollers' "rolling" does.
  void thimbleRolling(bool open);
  void ratchetRolling(bool open);
  // Either roller's "rollend": the spindle weld stiff again, holding the
  // spindle where it stands when a body stopped it.
  void rollEnd();
  // The lock lever's touch end.
  void toggleLock();
  // Moves the spindle's target to the count; false when a body stops it.
  bool applyCount();
  // The reading's text ("0.024 mm") and the units it shows: the clamped
  // body's width from the gap while the spindle touches one.
  std::string readingText() const { return _reading ? _reading->text() : std::string(); }
  double shownUnits() const;
  // The spindle's place (px from closed) and its body.
  double spindleOffset() const;
  const std::shared_ptr<platform::phys::Body>& spindle() const { return _spindle; }
  const std::shared_ptr<platform::phys::WeldJoint>& spindleWeld() const { return _j1; }
  const std::shared_ptr<Roller>& thimbleRoller() const { return _thimble; }
  const std::shared_ptr<Roller>& ratchetRoller() const { return _ratchet; }
  const std::shared_ptr<ScalerV>& thimbleScale() const { return _scalerV; }
  const std::shared_ptr<platform::display::Sprite>& thimbleGroup() const { return _group; }
  const std::shared_ptr<platform::display::Sprite>& magnifier() const { return _magnifier; }
  bool hintShown() const { return _hint && _hint->parent(); }
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override { return {_body, _spindle}; }

  // The base record plus the count and the lock, so that an undo or a
  // reopened file keeps them; a record without them gives 0, open.
  Value getData() override;
  void setData(const Value& record) override;

 protected:
  SpiralMicrometer();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  void createShape() override;

 private:
  std::shared_ptr<platform::display::DisplayObject> picture(const char* name, double w, double h,
                                                            std::uint32_t colour);
  void showCount();
  void refreshReading();

  MicrometerScrew _screw;
  std::shared_ptr<platform::phys::Body> _spindle;
  std::shared_ptr<platform::phys::WeldJoint> _j1;
  std::shared_ptr<platform::display::DisplayObject> _bang, _main, _suo, _hint;
  std::shared_ptr<ScalerH> _scalerH, _magSleeve;
  std::shared_ptr<ScalerV> _scalerV, _magThimble;
  std::shared_ptr<Roller> _thimble, _ratchet;
  std::shared_ptr<platform::display::Sprite> _group, _magnifier, _magHolder, _magSleeveClip;
  std::shared_ptr<platform::display::TextField> _reading;
  double _boxWidth = 0, _boxHeight = 0, _bangWidth = 0, _bangHeight = 0;
  bool _blocked = false;
  double _restoreCount = 0;
  bool _restoreLock = false;
};

}  // namespace mech
