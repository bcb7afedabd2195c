#pragma once
// EquipmentDeleteStr: the delete kinds, sent as the type of
// "DEL_ONE_EQUIPMENT". No type deletes with the sound and records nothing.

namespace physics {

struct EquipmentDeleteStr {
  // No undo snapshot, no sound (an apparatus removing itself or its parts).
  static constexpr const char* SAVE_NONE = "saveNone";
  // One snapshot taken after the removal, with the sound (a popup's Delete).
  static constexpr const char* SAVE_DATA = "saveData";
  // One snapshot taken after the removal, no sound.
  static constexpr const char* SAVE_DATA_AFTER_DELETE = "saveDataAfterDelete";
};

}  // namespace physics
