#pragma once
// IEquipmentShellDataArraySource: what the save command asks of the mediator
// registered as "BodyMediator": the bench's current scene snapshot.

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
