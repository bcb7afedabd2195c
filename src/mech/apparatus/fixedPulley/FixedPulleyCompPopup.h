#pragma once
// FixedPulleyCompPopup: the fixed pulley's popup: the rope-direction editing
// toggle and the mounting (the bar up, down, left or right of the wheel).
// Both act at once; Reset mounts the bar on top and ends the editing.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class FixedPulleyComp;

class FixedPulleyCompPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::FixedPulleyCompPopup";
  static std::shared_ptr<FixedPulleyCompPopup> create() { return make<FixedPulleyCompPopup>(); }
  std::string className() const override { return "FixedPulleyCompPopup"; }

  // Keeps the shell, then shows the pulley's editing mode and mounting.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  FixedPulleyCompPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<FixedPulleyComp> pulley() const;
  void groupListHandle(platform::display::Event& event);
};

}  // namespace mech
