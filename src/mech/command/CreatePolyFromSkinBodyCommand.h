#pragma once
// CreatePolyFromSkinBodyCommand ("createPolyFromSkinBodyCommand", body: a
// MechanicsBase::SkinBodyRequest): replaces the apparatus's shapes by the
// convex pieces of its picture's outline (pixels of alpha above 128, traced
// in 8 × 8 px cells, the picture's top left at the body's origin), draws the
// picture over them and forbids slicing. A picture with no opaque pixel
// leaves the body without shapes, so it never enters the world.

#include "platform/mvc/Command.h"

namespace mech {

class CreatePolyFromSkinBodyCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
