#pragma once
// FluidBase: the base of liquids (a beaker's water ...): a mechanics item
// whose single shape is a fluid, so that bodies in it float, sink and are
// slowed by its density (g/cm³, as material densities) and viscosity. The
// liquids popup offers densities between minDensity and maxDensity. The
// liquid must be one shape: a box, a circle or a valid convex outline.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class FluidBase : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::FluidBase";
  static std::shared_ptr<FluidBase> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FluidBase"; }

  // Bounds of the density the popup offers.
  double maxDensity() const { return _maxDensity; }
  void setMaxDensity(double v) { _maxDensity = v; }
  double minDensity() const { return _minDensity; }
  void setMinDensity(double v) { _minDensity = v; }
  // The shape's fluid viscosity, or 0 while there is no shape; setting keeps
  // the value for the shape to come and writes it to the shape there is.
  double viscosity() const;
  void setViscosity(double v);
  // The same for the fluid density.
  double density() const;
  void setDensity(double v);

 protected:
  FluidBase();
  // The base shape, made a fluid of _density and _viscosity.
  void createShape() override;

 private:
  std::shared_ptr<platform::phys::Shape> fluidShape() const;

  double _density = 1;
  double _minDensity = 0;
  double _maxDensity = 0;
  double _viscosity = 1;
};

}  // namespace mech
