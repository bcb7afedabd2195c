#include "platform/core/RecordSharing.h"

#include <cstddef>

namespace platform::core {

Value RecordSharing::shareUnchanged(const Value& fresh, const Value& older) {
  if (!fresh.isArray() || !older.isArray()) return fresh;
  Array out = fresh.asArray();
  const auto& before = older.asArray().dense;
  const std::size_t n = before.size();
  for (std::size_t i = 0; i < out.dense.size(); ++i) {
    Value& record = out.dense[i];
    // A record drawn or deleted moves the rest by one place.
    for (std::size_t j : {i, i - 1, i + 1}) {
      if (j >= n || !(before[j] == record)) continue;
      record = before[j];
      break;
    }
  }
  return Value(std::move(out));
}

}  // namespace platform::core
