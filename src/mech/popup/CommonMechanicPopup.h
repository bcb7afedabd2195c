#pragma once
// CommonMechanicPopup: the property popup of drawn boxes, circles and
// polygons (and of every mechanics item that names no popup of its own):
// material presets, density (g/cm³), mass (g), friction, elasticity,
// collision layers and force analysis, with Reset, Copy and Delete. Every
// change goes straight onto the edited body; mass = area × density × 0.001,
// and a friction f sets static friction f × 0.5.

#include <memory>
#include <string>

#include "mech/base/MechanicPopupBase.h"
#include "mech/base/SetMaterialVo.h"

namespace mech {

class CommonMechanicPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::CommonMechanicPopup";
  // Row positions in `dp`.
  enum Row { MATERIAL = 0, DENSITY, MASS, FRICTION, ELASTICITY, LAYERS, FORCE, COUNT };
  static constexpr double kMinDensity = 0.1, kMaxDensity = 20;

  static std::shared_ptr<CommonMechanicPopup> create() { return make<CommonMechanicPopup>(); }
  std::string className() const override { return "CommonMechanicPopup"; }

  // Binds to the item, copies its body's values into the records and
  // reloads the rows without hearing them; a body without shapes keeps the
  // previous records.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  CommonMechanicPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;
  // The layer row's choice goes to the item at once.
  void groupListHandle(platform::display::Event& event);

 private:
  void onRowEvent(platform::display::Event& event);
  void applyDensity(double d);
  void applyMass(double m);
  void applyMaterial(const SetMaterialVo& vo);
};

}  // namespace mech
