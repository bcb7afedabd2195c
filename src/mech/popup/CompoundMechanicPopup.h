#pragma once
// CompoundMechanicPopup: the property popup of an apparatus made of several
// bodies (the hooked aluminium block): density (g/cm³), mass (g), friction,
// elasticity and force analysis edit all its bodies together. A mass is
// shared out in proportion to the bodies' areas; a density gives each body
// area × density × 0.001 grams.

#include <memory>
#include <string>
#include <vector>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class CompoundMechanicPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::CompoundMechanicPopup";
  enum Row { DENSITY = 0, MASS, FRICTION, ELASTICITY, FORCE, COUNT };
  static constexpr double kMinDensity = 0.01, kMaxDensity = 20;

  static std::shared_ptr<CompoundMechanicPopup> create() { return make<CompoundMechanicPopup>(); }
  std::string className() const override { return "CompoundMechanicPopup"; }

  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

  // Sum of one body's shape areas, px².
  static double oneBodyArea(const platform::phys::Body& body);
  // Sum of the edited bodies' masses, g.
  double getMass() const;
  // Shares `grams` out over the edited bodies by their areas.
  void setMass(double grams);
  // Each edited body gets its area × density × 0.001 grams.
  void setMassFromDensity(double density);
  const std::vector<std::shared_ptr<platform::phys::Body>>& editedBodies() const { return bodies; }

 protected:
  friend class MechanicPopupBase;
  CompoundMechanicPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  // Writes one material value on every edited body (its shapes and its item's material record).
  void setAll(double platform::phys::Material::*field, double value);
  void applyDensity(double d);
  void applyMass(double m);
  void applyFriction(double f);
  void applyElasticity(double e);
  double shown(Row row) const { return dp[row]["slider"]["value"].toNumber(); }

  std::vector<std::shared_ptr<platform::phys::Body>> bodies;
  double totalArea = 0;
};

}  // namespace mech
