#pragma once
// AddEquipmentVO: the body of "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL", a request
// to put an apparatus on the bench: either by qualified class name
// (`definitionName`, used when not empty) or as a ready-made item
// (`instance`). Travels as a shared_ptr<AddEquipmentVO>. Fields a request
// does not give stay unset; `extra` holds further named fields.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Point.h"

namespace platform::display {
class DisplayObject;
}

namespace physics {

struct AddEquipmentVO {
  AddEquipmentVO() = default;
  // The two forms of the constructor: a class name, or an item.
  AddEquipmentVO(std::string definition, std::optional<platform::display::Point> at = std::nullopt)
      : definitionName(std::move(definition)), footholdGlobalPoint(at) {}
  AddEquipmentVO(std::shared_ptr<platform::display::DisplayObject> item,
                 std::optional<platform::display::Point> at = std::nullopt)
      : instance(std::move(item)), footholdGlobalPoint(at) {}

  // Qualified class name of the apparatus to create ("" for none).
  std::string definitionName;
  // An apparatus already made; used when definitionName is empty.
  std::shared_ptr<platform::display::DisplayObject> instance;
  // Where to put it, in stage units; none: no placement.
  std::optional<platform::display::Point> footholdGlobalPoint;
  // How far the toolbox icon was dragged; -1 for a tap.
  std::optional<double> dragDistance;
  // Play the add sound (none: yes).
  std::optional<bool> playSound;
  // Build a mechanics apparatus (init) once placed (none: yes).
  std::optional<bool> isCreateNew;
  // Where the finger held the dragged toolbox icon.
  std::optional<platform::display::Point> dragPivotP;
  // Record an undo snapshot after the add.
  bool saveData = true;
  // Taken from the toolbox by a hand: placed so that all of it lies within
  // reach (key "keepWithinReach"; none: placed where asked).
  bool keepWithinReach = false;
  // Further fields set by a caller.
  platform::core::Value extra;
};

}  // namespace physics
