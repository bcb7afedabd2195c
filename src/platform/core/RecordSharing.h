#pragma once
// RecordSharing: lets a new snapshot (an array of records) hold its
// unchanged records once with an older one, as the undo history keeps
// snapshots that differ in a record or two. What either snapshot reads
// stays exactly as it was.

#include "platform/core/Value.h"

namespace platform::core {

class RecordSharing {
 public:
  // `fresh` with each dense element that equals its counterpart in `older`
  // (the same index, or one off after an insertion or a removal) replaced
  // by older's, which shares its record. Anything but two arrays comes back
  // as `fresh`.
  static Value shareUnchanged(const Value& fresh, const Value& older);
};

}  // namespace platform::core
