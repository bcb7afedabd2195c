#pragma once
// BearingMechanicPopup: the property popup of a bearing and of a drawn gear
// (which hands over the bearing at its centre): the motor switch alone
// while the motor is off; speed (rev/min, 0 to 300), torque factor (0 to
// 20), direction and the motor switch while it is on. Reset, with the motor
// on, gives the bearing's creation speed and torque (0 and 1) and the
// forward direction; Delete removes the bearing, or the gear with its
// bearing, with an undo step.

#include <memory>
#include <string>
#include <vector>

#include "mech/base/MechanicPopupBase.h"

namespace interfaces {
class IMotorJoint;
}

namespace mech {

class BearingMechanicPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::BearingMechanicPopup";
  // Enters the class in the registry's property-panel role.
  static void registerPopupClass();
  std::string qualifiedClassName() const { return kClassName; }
  std::string className() const override { return "BearingMechanicPopup"; }

  // Keeps the shell, then shows the rows the motor's state calls for.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;
  // True while the speed, torque and direction rows are shown.
  bool motorRowsShown() const { return motorRows_; }

 protected:
  friend class MechanicPopupBase;
  BearingMechanicPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;
  void deleteClick(platform::display::Event* event) override;

 private:
  // The bearing view edited (the item's allowSetingView), or null.
  std::shared_ptr<MechanicsBase> bearing() const;
  interfaces::IMotorJoint* motor() const;
  // Shows or hides the three motor rows, fills the records from the motor,
  // rebuilds the rows and reloads them quietly.
  void showMotorRows(bool on);
  void loadMotor();

  platform::core::Value speed_, torque_, direction_, switch_;
  bool motorRows_ = false;
  // The rows of the last build, kept until the next: a rebuild runs inside
  // the motor switch's own change, which must outlive it.
  std::vector<std::shared_ptr<IMehanicsPop>> retired_;
};

}  // namespace mech
