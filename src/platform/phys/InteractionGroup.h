#pragma once
// A nestable group of bodies. Two bodies do not interact at all (no collision,
// sensing or fluid) when the closest group that holds both ignores its members.

#include <memory>

namespace platform::phys {

class InteractionGroup {
 public:
  static std::shared_ptr<InteractionGroup> create(bool ignore = false,
                                                  std::shared_ptr<InteractionGroup> parent = nullptr);

  bool ignore = false;  // members of this group (and of groups nested in it) ignore each other

  const std::shared_ptr<InteractionGroup>& group() const { return parent_; }
  // Nests this group in `parent` (null: top level). A parent that lies inside
  // this group would make a loop and is refused (returns false).
  bool setGroup(std::shared_ptr<InteractionGroup> parent);

  // Whether members of groups `a` and `b` ignore each other (null: no group).
  static bool ignores(const InteractionGroup* a, const InteractionGroup* b);

 private:
  std::shared_ptr<InteractionGroup> parent_;
};

}  // namespace platform::phys
