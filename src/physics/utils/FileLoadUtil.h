#pragma once
// FileLoadUtil: whole-file reading and writing for the configuration readers,
// the resource manager, the update check and the experiment store. Takes a
// native path or a "file:" URL.

#include <optional>
#include <string>

#include "platform/runtime/Files.h"

namespace physics {

class FileLoadUtil {
 public:
  using Bytes = platform::runtime::Bytes;

  // The whole file; none when it does not exist. A file that exists but
  // cannot be read also gives none, and `error` says why.
  static std::optional<Bytes> load(const std::string& urlOrPath,
                                   platform::runtime::IoResult* error = nullptr);

  // Replaces the whole file, atomically: on failure the old content stays and
  // the result says why. A hidden file (a dot file) is never written.
  static platform::runtime::IoResult write(const Bytes& bytes, const std::string& urlOrPath);
};

}  // namespace physics
