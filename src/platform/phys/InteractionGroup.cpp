/*
 * Groups form a tree through parent_, and two bodies' groups are compared by climbing both chains
 * towards the top level.
 */
#include "platform/phys/InteractionGroup.h"

namespace platform::phys {

std::shared_ptr<InteractionGroup> InteractionGroup::create(bool ignore,
                                                           std::shared_ptr<InteractionGroup> parent) {
  auto g = std::make_shared<InteractionGroup>();
  g->ignore = ignore;
  g->setGroup(std::move(parent));
  return g;
}

bool InteractionGroup::setGroup(std::shared_ptr<InteractionGroup> parent) {
  // The walk starts at the new parent itself, so nesting a group in itself is refused too; a loop
  // would keep the climbs in ignores() from ending.
  for (const InteractionGroup* p = parent.get(); p; p = p->parent_.get())
    if (p == this) return false;
  parent_ = std::move(parent);
  return true;
}

bool InteractionGroup::ignores(const InteractionGroup* a, const InteractionGroup* b) {
  // Climbing outward from `a` makes the first match the innermost shared group, and its flag alone
  // decides, even when a group further out says otherwise.
  for (const InteractionGroup* x = a; x; x = x->parent_.get())
    for (const InteractionGroup* y = b; y; y = y->parent_.get())
      if (x == y) return x->ignore;
  return false;
}

}  // namespace platform::phys
