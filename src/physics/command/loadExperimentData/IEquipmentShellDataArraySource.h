#pragma once
// IEquipmentShellDataArraySource: the scene snapshot of a bench registered as
// "BodyMediator" that is not the bench's own BodyMediator (a stand-in bench),
// for the save command.

#include "platform/core/Value.h"

namespace physics {

class IEquipmentShellDataArraySource {
 public:
  virtual ~IEquipmentShellDataArraySource() = default;
  // The scene snapshot: an array of records, the apparatus first, then the
  // records of the extra scene-data providers.
  virtual platform::core::Value getEquipmentShellDataArray() const = 0;
};

}  // namespace physics
