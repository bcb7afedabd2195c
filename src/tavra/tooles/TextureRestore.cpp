/*
 * Reads and decodes a page image again, bypassing the LoadFile queue through its static functions.
 */
#include "tavra/tooles/TextureRestore.h"

#include "tavra/tooles/LoadFile.h"
#include "tavra/tooles/Log.h"

namespace tavra {

platform::render::Pixels TextureRestore::operator()() const {
  std::string error;
  auto bytes = LoadFile::readBytes(path_, &error);
  auto pixels = bytes ? LoadFile::decodeImage(*bytes, &error) : std::nullopt;
  if (!pixels) {
    // `error` holds the reason from whichever step failed, read or decode.
    Log::debug("restore failed: " + path_ + ": " + error);
    return {};
  }
  return std::move(*pixels);
}

}  // namespace tavra
