/*
 * Copies a record member by member into a new one, one level deep, without recursing.
 */
#include "physics/utils/DisplayUtil.h"

namespace physics {

using platform::core::Value;

Value DisplayUtil::cloneObject(const Value& record) {
  Value copy = Value::object();
  if (!record.isObject()) return copy;
  for (const std::string& key : record.keys()) copy[key] = record[key];
  return copy;
}

}  // namespace physics
