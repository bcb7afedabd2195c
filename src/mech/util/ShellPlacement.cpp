#include "mech/util/ShellPlacement.h"

#include <algorithm>

namespace mech {

void ShellPlacement::keep(experimentalApparatus::EABase& item, double minX, double minY, double maxY) {
  // The bench's shell, or the item's parent where it stands in one alone.
  auto locked = item.realer.lock();
  auto* shell = locked ? locked.get() : item.parent();
  if (!shell) return;
  shell->setX(std::max(shell->x(), minX));
  shell->setY(std::clamp(shell->y(), minY, std::max(minY, maxY)));
}

}  // namespace mech
