#pragma once
// OfficialMechanicPopup: the property popup of the ready-made bodies (balls,
// the bevelled board, gliders, the curved track): density (g/cm³), mass (g),
// friction, elasticity and force analysis, with Reset and Delete. Changes go
// straight onto the edited body (mass = area × density × 0.001; static
// friction = friction × 0.5); Reset restores the creation values.

#include <memory>
#include <string>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class OfficialMechanicPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::OfficialMechanicPopup";
  // Row positions in `dp`.
  enum Row { DENSITY = 0, MASS, FRICTION, ELASTICITY, FORCE, COUNT };
  static constexpr double kMinDensity = 0.01, kMaxDensity = 20;

  static std::shared_ptr<OfficialMechanicPopup> create() { return make<OfficialMechanicPopup>(); }
  std::string className() const override { return "OfficialMechanicPopup"; }

  // Binds to the item, copies its body's values into the records and
  // reloads the rows without hearing them.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  OfficialMechanicPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  // Every creation value that differs from the one shown is applied as the
  // user's change of that row would apply it.
  void resetClick(platform::display::Event* event) override;

 private:
  void applyDensity(double d);
  void applyMass(double m);
  void applyFriction(double f);
  void applyElasticity(double e);
  double shown(Row row) const;
};

}  // namespace mech
