#pragma once
// EquipmentMaterialCommand ("equipmentMaterialCommand", body: a body of the
// world, type: a material name): gives the body's apparatus the look of that
// material (its texture, outlined white) and keeps the name as its skin. A
// name without a texture changes nothing; the physical material stays.

#include "platform/mvc/Command.h"

namespace mech {

class EquipmentMaterialCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
