#pragma once
// MechanicsSetView: the world settings panel of the header's settings
// button, a 530 × 650 list area (inner margin 30) of six rows built from
// plain row records: the force-analysis, device-gravity and air-resistance
// switches, the gravity slider (m/s², 0 to 20 in steps of 0.1, starting at
// 9.8), the sound switch and the link to the account settings. Each control
// sends its notification when it changes; the world commands act on it.
// Putting a value in a control that shows something else makes that
// control send its notification once more with the value it now shows, as
// a user change would. On a machine without an accelerometer the
// device-gravity switch stays off and cannot be switched.

#include <memory>
#include <vector>

#include "platform/core/Value.h"
#include "platform/ui/ScrollContainer.h"

namespace mech {

class MechaSetLabel;
class MechaSetToggles;
class MechanicsSetSlider;

class MechanicsSetView : public platform::ui::ScrollContainer {
 public:
  static std::shared_ptr<MechanicsSetView> create();
  std::string className() const override { return "MechanicsSetView"; }

  // Gravity in m/s²: kept to 0..20 and to steps of 0.1, then shown; the
  // slider sends "set_gravity_command" with the shown value when it
  // changed. Not a finite number: nothing.
  void setGravityValue(double g);
  // The air-resistance switch: sends "enabledWorldDrag" when it changed.
  void setUseAirFriction(bool on);
  // The force-analysis switch: sends "enabelForceAnalysis" when it changed.
  void setUseForceAnalysis(bool on);

  double gravityValue() const;
  bool useAirFriction() const;
  bool useForceAnalysis() const;

  // The rows' records, top to bottom, and the rows built from them.
  const std::vector<platform::core::Value>& records() const { return records_; }
  const std::shared_ptr<MechaSetToggles>& forceAnalysisRow() const { return forceAnalysis_; }
  const std::shared_ptr<MechaSetToggles>& deviceGravityRow() const { return deviceGravity_; }
  const std::shared_ptr<MechaSetToggles>& airFrictionRow() const { return airFriction_; }
  const std::shared_ptr<MechanicsSetSlider>& gravityRow() const { return gravity_; }
  const std::shared_ptr<MechaSetToggles>& soundRow() const { return sound_; }
  const std::shared_ptr<MechaSetLabel>& accountRow() const { return account_; }

  static constexpr double kGravityMax = 20;
  static constexpr double kGravityStep = 0.1;

 private:
  MechanicsSetView() = default;
  void build();
  void addRow(const std::shared_ptr<platform::display::DisplayObject>& row);

  std::vector<platform::core::Value> records_;
  std::shared_ptr<MechaSetToggles> forceAnalysis_, deviceGravity_, airFriction_, sound_;
  std::shared_ptr<MechanicsSetSlider> gravity_;
  std::shared_ptr<MechaSetLabel> account_;
  double nextY_ = 0;
};

}  // namespace mech
