#pragma once
// PascalToolNewPopup: the liquid-pressure gauge's popup: one slider for the
// density of the liquid the probe is in (0.8 to 1.4 g/cm³, step 0.01),
// written to the gauge at once; Reset gives water's 1.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class PascalToolNew;

class PascalToolNewPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::PascalToolNewPopup";
  static std::shared_ptr<PascalToolNewPopup> create() { return make<PascalToolNewPopup>(); }
  std::string className() const override { return "PascalToolNewPopup"; }
  // Keeps the shell, then shows the gauge's density.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  PascalToolNewPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<PascalToolNew> gauge() const;
  void load();
};

}  // namespace mech
