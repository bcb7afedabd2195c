#pragma once
// AddEquipmentToShellCommand: answers "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL".
// It hands the request (an AddEquipmentVO, or a Value object with its keys)
// to the bench mediator "BodyMediator" and, when an apparatus that allows
// saving was added and the request does not say saveData false, records
// one undo snapshot of the bench.

#include "platform/mvc/Command.h"

namespace physics {

class AddEquipmentToShellCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
