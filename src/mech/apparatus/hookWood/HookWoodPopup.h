#pragma once
// HookWoodPopup: the popup of the hooked wooden block: the hook on top or on
// the side, and the mass of block and hook together (10 to 200 g), shared
// out over the two by area. Reset puts the hook on the side and brings back
// the mass shown when the popup was opened.

#include <memory>
#include <vector>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class HookWood;

class HookWoodPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::HookWoodPopup";
  enum Row { TOP = 0, MASS };
  static std::shared_ptr<HookWoodPopup> create() { return make<HookWoodPopup>(); }
  std::string className() const override { return "HookWoodPopup"; }

  // Keeps the shell, then shows the block's hook side and mass.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  HookWoodPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<HookWood> block() const;

  std::vector<std::shared_ptr<platform::phys::Body>> bodies;
  double boundMass = 0;
};

}  // namespace mech
