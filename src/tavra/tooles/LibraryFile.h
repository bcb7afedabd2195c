#pragma once
// LibraryFile: the checks an animation library passes before any of it is
// used. A library file and its atlas descriptions come from outside the
// program, so they are read as hostile: the AMF3 nesting, the counts of
// pages, clips, layers, key frames, frames and regions are bounded, and
// every path the content names (`fileName`, page names, `imagePath`) must be
// relative and free of "..". Needs nothing but the core, so the fuzz target
// runs it alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace tavra {

class LibraryFile {
 public:
  struct Limits {
    std::size_t maxBytes = std::size_t{32} << 20;  // of one library file; ours are a few kB
    std::size_t maxDepth = 32;                     // AMF3 nesting; a library nests about 6 deep
    std::size_t maxPages = 64;
    std::size_t maxClips = 4096;
    std::size_t maxLayers = 256;                   // of one clip record
    std::size_t maxKeyFrames = 20000;              // of one layer
    std::int64_t maxLayerFrames = 100000;          // frames one layer expands to
    std::int64_t maxTotalFrame = 100000;           // a clip record's `totalFrame`
    std::size_t maxRegions = 16384;                // of one atlas description
  };

  // One region of an atlas description, in page pixels.
  struct Region {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
  };
  struct Atlas {
    std::string imagePath;        // relative to the atlas folder
    std::vector<Region> regions;  // in document order
  };

  // The library object in `size` bytes, or none with the reason in `error`.
  static std::optional<platform::core::Value> decode(const std::uint8_t* data, std::size_t size,
                                                     std::string* error = nullptr);
  static std::optional<platform::core::Value> decode(const std::uint8_t* data, std::size_t size,
                                                     std::string* error, const Limits& limits);
  // The checks of decode() on a library object already in memory.
  static bool check(const platform::core::Value& library, std::string* error = nullptr);
  static bool check(const platform::core::Value& library, std::string* error, const Limits& limits);
  // An atlas description's text (UTF-8), or none with the reason.
  static std::optional<Atlas> parseAtlas(std::string_view xml, std::string* error = nullptr);
  static std::optional<Atlas> parseAtlas(std::string_view xml, std::string* error, const Limits& limits);
  // A path named by a library's content: not empty, relative (no leading
  // "/" or "\", no drive), without ".." and without NUL.
  static bool isSafePath(std::string_view path);
};

}  // namespace tavra
