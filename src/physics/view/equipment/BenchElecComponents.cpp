/*
 * Collects the electrical components held by the children of two bench containers, building a
 * fresh list on every call.
 */
#include "physics/view/equipment/BenchElecComponents.h"

#include "electricity/ElecComp.h"
#include "physics/interfaces/IComponentHolder.h"
#include "physics/view/equipment/BodyView.h"

namespace physics {

std::vector<std::shared_ptr<electricity::ElecComp>> BenchElecComponents::elecComponents() const {
  std::vector<std::shared_ptr<electricity::ElecComp>> out;
  auto bench = bench_.lock();
  if (!bench) return out;
  for (const auto& container : {bench->hardwareContainer, bench->equipmentContainer}) {
    if (!container) continue;
    for (const auto& child : container->children()) {
      auto holder = std::dynamic_pointer_cast<IComponentHolder>(child);
      if (!holder) continue;
      // A holder with no component, or with one that is not electrical, fails this cast and is
      // passed over.
      if (auto e = std::dynamic_pointer_cast<electricity::ElecComp>(holder->component())) out.push_back(e);
    }
  }
  return out;
}

}  // namespace physics
