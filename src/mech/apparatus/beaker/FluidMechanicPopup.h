#pragma once
// FluidMechanicPopup: the liquid popup of the beakers, the measuring
// cylinder and the composition tube: a density slider (g/cm³, step 0.01)
// within the liquid's range, and a list of liquids (water 1, salt water 1.1,
// kerosene 0.8, alcohol 0.8) of which it offers those the range admits.
// Either writes the liquid's density at once; Reset pours the container's
// own liquid again (its preset density) and selects it in the list.

#include <memory>
#include <vector>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class FluidBase;

class FluidMechanicPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::FluidMechanicPopup";
  static std::shared_ptr<FluidMechanicPopup> create() { return make<FluidMechanicPopup>(); }
  std::string className() const override { return "FluidMechanicPopup"; }

  struct Liquid {
    const char* key;  // language key of its name
    double density;   // g/cm³
  };
  static const std::vector<Liquid>& liquids();

  // Keeps the shell, then shows the liquid's density and range and the
  // liquids the range admits.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;
  // The liquids offered now, as indices into liquids().
  const std::vector<int>& offered() const { return offered_; }
  // The liquid edited now, or null.
  std::shared_ptr<FluidBase> liquid() const;
  // The density Reset pours: the container's preset.
  double presetDensity() const;

 protected:
  friend class MechanicPopupBase;
  FluidMechanicPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  void load(double density);
  int offeredIndexOf(double density) const;

  std::vector<int> offered_;
  int chosen_ = 0;  // the liquid chosen last here, an index into liquids()
};

}  // namespace mech
