#pragma once
// VernierCaliperPopup: the caliper's property popup: the vernier in use
// (10, 20 or 50 divisions: 0.1, 0.05 or 0.02 mm). Reset goes back to 10.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class VernierCaliper;

class VernierCaliperPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::VernierCaliperPopup";
  static std::shared_ptr<VernierCaliperPopup> create() { return make<VernierCaliperPopup>(); }
  std::string className() const override { return "VernierCaliperPopup"; }
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  VernierCaliperPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<VernierCaliper> caliper() const;
  void load();
};

}  // namespace mech
