/*
 * Resolves the given path or URL to a native path first, then reads or writes the whole file
 * there.
 */
#include "physics/utils/FileLoadUtil.h"

namespace physics {

using platform::runtime::Files;
using platform::runtime::IoResult;

std::optional<FileLoadUtil::Bytes> FileLoadUtil::load(const std::string& urlOrPath, IoResult* error) {
  auto path = Files::pathFromUrl(urlOrPath);
  // `error` stays untouched on this return, so a caller can tell a missing file from a failed
  // read.
  if (!path || !Files::exists(*path)) return std::nullopt;
  return Files::read(*path, error);
}

IoResult FileLoadUtil::write(const Bytes& bytes, const std::string& urlOrPath) {
  auto path = Files::pathFromUrl(urlOrPath);
  if (!path) return IoResult::failure("not a local file: " + urlOrPath);
  if (Files::isHidden(*path)) return IoResult::failure("hidden files are not written: " + *path);
  return Files::write(*path, bytes);
}

}  // namespace physics
