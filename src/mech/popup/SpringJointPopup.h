#pragma once
// SpringJointPopup: the property popup of a spring view: the stiffness,
// shown in N/m as the spring's frequency × 100 (10 to 200), the damping
// (0 to 1) and whether the spring's line is shown. Reset gives frequency
// 0.2 (20 N/m) and damping 0; Delete removes the spring with both its end
// handles, without an undo step.

#include <memory>
#include <string>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class QXSpringJoint;
class SpringJointView;

class SpringJointPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::SpringJointPopup";
  // Shown stiffness (N/m) per unit of the spring's frequency.
  static constexpr double STIFFNESS_PER_FREQUENCY = 100;
  static constexpr double RESET_FREQUENCY = 0.2;
  // Enters the class in the registry's property-panel role.
  static void registerPopupClass();
  std::string qualifiedClassName() const { return kClassName; }
  std::string className() const override { return "SpringJointPopup"; }

  // Keeps the shell, then shows the spring's values.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  SpringJointPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;
  void deleteClick(platform::display::Event* event) override;

 private:
  enum Row { kStiffness, kDamping, kLine };
  std::shared_ptr<SpringJointView> view() const;
  std::shared_ptr<QXSpringJoint> spring() const;
};

}  // namespace mech
