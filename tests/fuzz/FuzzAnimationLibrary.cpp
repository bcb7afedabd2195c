// Fuzz target: an animation library file as the loader reads it: the
// checked AMF3 object and every clip's frames expanded, and the same bytes
// as an atlas description.

#include <cstdint>
#include <string_view>

#include "tavra/movie/FrameList.h"
#include "tavra/tooles/LibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavra::LibraryFile::parseAtlas(std::string_view(reinterpret_cast<const char*>(data), size));
  auto library = tavra::LibraryFile::decode(data, size);
  if (!library) return 0;
  const auto& clips = (*library)["mcObjs"];
  for (const auto& name : clips.keys()) tavra::FrameList::expandClip(clips[name]);
  return 0;
}
