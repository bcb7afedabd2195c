#pragma once
// EmbeddedAssets: the files the program has built in, generated at build time
// from our own art, font and sound recipes, found by key:
//   "atlases/<atlas file>.xml"   the descriptor of an atlas ("texture_atlas1",
//                                "common_atlas": one descriptor for both
//                                language variants, and each built-in atlas)
//   "atlases/<atlas file>.png"   the picture of a built-in atlas ("stopwatch" …)
//   "fonts/SystemFont.fnt", "fonts/SystemFont_0.png"   the bitmap font "SYSTEM_FONT"
//   "sounds/<name>.mp3"          the mechanics clips ("ticker_timer_sound" …)

#include <optional>
#include <string_view>
#include <vector>

namespace assets {

class EmbeddedAssets {
 public:
  // The bytes stored under the key, or nullopt when nothing is.
  static std::optional<std::string_view> find(std::string_view key);
  // Every key, sorted.
  static std::vector<std::string_view> keys();

  // Shorthands for the keys above, by atlas file name ("texture_atlas1").
  static std::optional<std::string_view> atlasDescriptor(std::string_view atlasFile);
  static std::optional<std::string_view> atlasPicture(std::string_view atlasFile);
  // A mechanics clip by its sound name ("newtonballsound").
  static std::optional<std::string_view> sound(std::string_view name);
};

}  // namespace assets
