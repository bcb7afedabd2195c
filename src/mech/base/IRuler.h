#pragma once
// IRuler: what the set-ups that stand a straight ruler beside themselves
// (the torsion balance, the small-deformation desk) know of it. The ruler
// (Ruler) implements it. They make it by its saved name through the class
// registry (apparatus role), hold it as a MechanicsBase, and read the spot
// of their beam on its reading face from its body: the face runs along the
// body's x through its centre.
//
// Units: px.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class IRuler {
 public:
  // The ruler's saved qualified class name (Ruler::kClassName).
  static constexpr const char* kRulerClass = "cn.com.mirelo.mech.view.ruler::Ruler";
  // The straight ruler's picture, 30 cm and margins (3 px a millimetre): the
  // reading face's length and the ruler's width across it.
  static constexpr double kRulerWidth = 940, kRulerHeight = 80;

  virtual ~IRuler() = default;
  // A new ruler from the class registry; null (the registry logs it) when
  // none is registered under kRulerClass.
  static std::shared_ptr<MechanicsBase> make() { return MechanicsBase::createByName(kRulerClass); }
};

}  // namespace mech
