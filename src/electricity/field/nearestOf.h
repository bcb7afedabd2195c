#pragma once
// nearestOf: the item of `list` other than `self` whose point is closest to
// `self`'s, among those `accept` lets through; only distances below 100000
// px count, and the first in list order wins a tie. Null when none.

#include <functional>
#include <memory>
#include <vector>

#include "electricity/field/FieldComp.h"
#include "electricity/utils/Vector2DMath.h"

namespace electricity {

template <class T, class PointOf, class Accept>
std::shared_ptr<T> nearestOf(const std::vector<std::shared_ptr<T>>& list, const T* self, PointOf pointOf,
                             Accept accept) {
  const FieldPoint me = pointOf(*self);
  const Vector2DMath at(me.x, me.y);
  std::shared_ptr<T> best;
  double bestDistance = 100000;
  for (const auto& other : list) {
    if (other.get() == self || !accept(*other)) continue;
    const FieldPoint p = pointOf(*other);
    const double d = at.dist_XY(p.x, p.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  return best;
}

}  // namespace electricity
