#pragma once
// ThrusterSensorPopup: the property popup of a thruster's marker: the thrust
// in newtons (0.01 to 10 N; the thruster's impulse per step is N × 1000 /
// 0.294) and whether its direction turns with the body. Reset gives 0.3 N
// and a fixed direction; Delete takes the thruster off its body with an
// undo step.

#include <memory>
#include <string>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class ThrusterObj;

class ThrusterSensorPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::ThrusterSensorPopup";
  static constexpr double RESET_NEWTONS = 0.3;
  // Enters the class in the registry's property-panel role.
  static void registerPopupClass();
  std::string qualifiedClassName() const { return kClassName; }
  std::string className() const override { return "ThrusterSensorPopup"; }

  // Keeps the shell, then shows the thruster's values.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  ThrusterSensorPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;
  void deleteClick(platform::display::Event* event) override;

 private:
  enum Row { kThrust, kFollow };
  std::shared_ptr<ThrusterObj> thruster() const;
  // Stops following: the stored force becomes the unit direction it pushes in.
  static void fixDirection(ThrusterObj& t);
};

}  // namespace mech
