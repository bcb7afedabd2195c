#pragma once
// EmbeddedEntry: one file built into the program: its key and the bytes the
// linker placed between `begin` and `end`. The table of entries is generated
// at build time (lb_embed).

#include <cstddef>

namespace assets {

struct EmbeddedEntry {
  const char* key;
  const char* begin;
  const char* end;
};

// The generated table, sorted by key; kEmbeddedCount entries.
extern const EmbeddedEntry kEmbeddedEntries[];
extern const size_t kEmbeddedCount;

}  // namespace assets
