#pragma once
// QxCarPopup: the trolley's popup, one row for its total mass (50 to 500 g),
// spread over the cart body, both wheels and the band anchor by area. Reset
// brings back the mass the cart had when the popup was opened. Opening it
// changes nothing: a cart outside the range is shown at the nearer bound
// and keeps its mass until the user moves the slider. Below the row it
// shows, read only, the rolling resistance of its wheels on the board it
// stands on (0 on a smooth board), the μ its motion follows.

#include <memory>
#include <string>
#include <vector>

#include "mech/base/MechanicPopupBase.h"
#include "platform/ui/Label.h"

namespace mech {

class QxCar;

class QxCarPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::QxCarPopup";
  static std::shared_ptr<QxCarPopup> create() { return make<QxCarPopup>(); }
  std::string className() const override { return "QxCarPopup"; }

  // Keeps the shell, then shows the cart's total mass and its rolling resistance.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

  // The language key of the rolling-resistance line, and the line's text.
  static constexpr const char* ROLLING = "rollingResistance";
  std::string rollingText() const;

 protected:
  friend class MechanicPopupBase;
  QxCarPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<QxCar> car() const;

  void showRolling();

  double boundMass = 0;
  std::shared_ptr<platform::ui::Label> rolling_;
};

}  // namespace mech
