/*
 * Finds built-in files by binary search in the generated table, which therefore has to stay sorted
 * by key; the atlas and sound shorthands build a key and hand it to find.
 */
#include "assets/EmbeddedAssets.h"

#include <algorithm>
#include <string>

#include "assets/EmbeddedEntry.h"

namespace assets {

std::optional<std::string_view> EmbeddedAssets::find(std::string_view key) {
  const EmbeddedEntry* first = kEmbeddedEntries;
  const EmbeddedEntry* last = kEmbeddedEntries + kEmbeddedCount;
  const EmbeddedEntry* it = std::lower_bound(
      first, last, key,
      [](const EmbeddedEntry& e, std::string_view k) { return std::string_view(e.key) < k; });
  // lower_bound stops at the first key not less than the wanted one, which may be a different key
  // or the table's end.
  if (it == last || std::string_view(it->key) != key) return std::nullopt;
  // A view of the linked bytes, with no copy made.
  return std::string_view(it->begin, static_cast<size_t>(it->end - it->begin));
}

std::vector<std::string_view> EmbeddedAssets::keys() {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < kEmbeddedCount; ++i) out.emplace_back(kEmbeddedEntries[i].key);
  return out;
}

std::optional<std::string_view> EmbeddedAssets::atlasDescriptor(std::string_view atlasFile) {
  return find("atlases/" + std::string(atlasFile) + ".xml");
}

std::optional<std::string_view> EmbeddedAssets::atlasPicture(std::string_view atlasFile) {
  return find("atlases/" + std::string(atlasFile) + ".png");
}

std::optional<std::string_view> EmbeddedAssets::sound(std::string_view name) {
  return find("sounds/" + std::string(name) + ".mp3");
}

}  // namespace assets
