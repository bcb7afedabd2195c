/*
 * Gives pulley apparatus wood when no material is set, and locks the body's rotation.
 */
#include "mech/apparatus/fixedPulley/PulleyCompBase.h"

namespace mech {

void PulleyCompBase::init() {
  MechanicsBase::init();
  if (_body) _body->setAllowRotation(false);
}

void PulleyCompBase::createMaterial() {
  if (!_material) _material = platform::phys::Material::wood();
}

}  // namespace mech
