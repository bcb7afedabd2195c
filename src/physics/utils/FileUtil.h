#pragma once
// FileUtil: whole files of the storage folder, as one serialised record
// (AMF3) or as raw bytes. Paths are native paths inside the storage folder
// (absolute, or relative to it; "/" and the platform separator both
// separate folders); a path that leaves the folder reads as missing and is
// never written. Every write replaces the whole file atomically (a temporary
// file beside it, then a rename), so a crash leaves the old file or the new.

#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/runtime/Files.h"

namespace physics {

class FileUtil {
 public:
  // The one record stored in the file; null when the file is missing,
  // unreadable or not a record of ours.
  static platform::core::Value readObj(const std::string& path);
  // Stores `value` as the whole file, creating missing folders; false when
  // nothing was written. `options.mode` gives a new file's permission bits.
  static bool writeObj(const std::string& path, const platform::core::Value& value,
                       const platform::runtime::WriteOptions& options = {});
  // The whole file; none when it is missing or unreadable.
  static std::optional<platform::runtime::Bytes> loadFileBytes(const std::string& path);
  // Stores the bytes as the whole file, creating missing folders.
  static bool writeBytes(const std::string& path, const platform::runtime::Bytes& bytes,
                         const platform::runtime::WriteOptions& options = {});
  // Removes the file when it exists; false when it did not or could not be removed.
  static bool remove(const std::string& path);
  static bool exists(const std::string& path);
};

}  // namespace physics
