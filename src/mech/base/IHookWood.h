#pragma once
// IHookWood: what the spring scale uses of the hooked wooden block whose hook
// it holds or joins. The block (HookWood) implements it; the scale turned on
// its side moves level with a block before the two hooks join, stays where
// it joined a block, and lines up with the long board such a block lies on.
// As a HockBase::IHookWoodOwner, it is also the owner the hooks recognise.

#include <memory>

#include "mech/base/HockBase.h"

namespace platform::phys {
class Body;
}

namespace mech {

class IHookWood : public HockBase::IHookWoodOwner {
 public:
  // The hook's centre lies within 1 px of the block's centre height: a level
  // block with its hook on the side.
  virtual bool ishorizon() const = 0;
  // The body of the block's hook; null before the block is built.
  virtual std::shared_ptr<platform::phys::Body> hookBody() const = 0;
};

}  // namespace mech
