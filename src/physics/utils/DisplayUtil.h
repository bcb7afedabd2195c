#pragma once
// DisplayUtil: copies of plain records.

#include "platform/core/Value.h"

namespace physics {

class DisplayUtil {
 public:
  // A new anonymous record with every member of `record` and the same
  // values; changing the copy leaves `record` as it was. Anything that is no
  // record gives an empty record.
  static platform::core::Value cloneObject(const platform::core::Value& record);
};

}  // namespace physics
