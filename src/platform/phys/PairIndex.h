#pragma once
// A map from a body pair's key to its slot in the world's pair list, rebuilt
// every step: open addressing in one array, so a step makes no allocation
// once the array has grown to the scene. Keys are never 0 (body ids start at 1).

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::phys {

class PairIndex {
 public:
  // The slot for `key`, inserting `slot` when the key is new; the bool tells whether it was new.
  std::pair<std::uint32_t, bool> tryEmplace(std::uint64_t key, std::uint32_t slot) {
    if (2 * (count_ + 1) > entries_.size()) grow();
    for (std::size_t i = hash(key);; i = (i + 1) & mask()) {
      Entry& e = entries_[i];
      if (e.key == key) return {e.slot, false};
      if (e.key == 0) {
        e = Entry{key, slot};
        ++count_;
        return {slot, true};
      }
    }
  }
  std::optional<std::uint32_t> find(std::uint64_t key) const {
    if (entries_.empty()) return std::nullopt;
    for (std::size_t i = hash(key);; i = (i + 1) & mask()) {
      const Entry& e = entries_[i];
      if (e.key == key) return e.slot;
      if (e.key == 0) return std::nullopt;
    }
  }
  void clear() {
    if (count_ == 0) return;
    for (Entry& e : entries_) e.key = 0;
    count_ = 0;
  }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::uint32_t slot = 0;
  };
  std::size_t mask() const { return entries_.size() - 1; }
  std::size_t hash(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull >> 17) & mask(); }
  void grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
    count_ = 0;
    for (const Entry& e : old)
      if (e.key) tryEmplace(e.key, e.slot);
  }

  std::vector<Entry> entries_;
  std::size_t count_ = 0;
};

}  // namespace platform::phys
