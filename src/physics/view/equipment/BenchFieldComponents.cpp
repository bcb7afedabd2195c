/*
 * Finds the field components around a given one by climbing from it to its wrapper and on to the
 * container, then scanning that container's children.
 */
#include "physics/view/equipment/BenchFieldComponents.h"

#include "physics/interfaces/IComponentHolder.h"
#include "platform/display/DisplayObjectContainer.h"

namespace physics {

std::vector<std::shared_ptr<electricity::FieldComp>> BenchFieldComponents::componentsBeside(
    const electricity::FieldComp* changed) const {
  std::vector<std::shared_ptr<electricity::FieldComp>> out;
  // A null argument, or a component that is no display object, gives null here and so an empty
  // list.
  const auto* apparatus = dynamic_cast<const platform::display::DisplayObject*>(changed);
  const auto* shell = apparatus ? apparatus->parent() : nullptr;
  const auto* container = shell ? shell->parent() : nullptr;
  if (!container) return out;
  const auto& children = container->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto holder = std::dynamic_pointer_cast<IComponentHolder>(*it);
    if (!holder) continue;
    // The changed component is not filtered out, so callers can meet it in the list.
    if (auto comp = std::dynamic_pointer_cast<electricity::FieldComp>(holder->component())) out.push_back(comp);
  }
  return out;
}

}  // namespace physics
