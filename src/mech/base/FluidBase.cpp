/*
 * Turns the shapes that the base class builds into liquid and keeps density and viscosity for
 * them. A setter stores its value and also writes it to an existing shape; createShape applies the
 * stored values to new shapes, while the getters read the live shape.
 */
#include "mech/base/FluidBase.h"

#include "platform/phys/Shape.h"

namespace mech {

std::shared_ptr<FluidBase> FluidBase::create() { return std::shared_ptr<FluidBase>(new FluidBase()); }

FluidBase::FluidBase() = default;

std::shared_ptr<platform::phys::Shape> FluidBase::fluidShape() const {
  if (_shape) return _shape;
  if (_body && !_body->shapes().empty()) return _body->shapes().front();
  return nullptr;
}

double FluidBase::viscosity() const {
  auto s = fluidShape();
  return s ? s->viscosity() : 0;
}

void FluidBase::setViscosity(double v) {
  _viscosity = v;
  if (auto s = fluidShape()) s->setViscosity(v);
}

double FluidBase::density() const {
  auto s = fluidShape();
  return s ? s->fluidDensity() : 0;
}

void FluidBase::setDensity(double v) {
  _density = v;
  if (auto s = fluidShape()) s->setFluidDensity(v);
}

// The base must build the shapes first; values set before that take effect here.
void FluidBase::createShape() {
  MechanicsBase::createShape();
  if (!_body) return;
  // A concave outline comes out in several pieces; each one is liquid.
  for (auto& s : _body->shapes()) {
    s->setFluidEnabled(true);
    s->setFluidDensity(_density);
    s->setViscosity(_viscosity);
  }
}

}  // namespace mech
