#pragma once
// ContentHash: a fast 64-bit hash over bytes, eight at a time, for telling
// whether what an object shows was built again as it was (see
// DisplayObject::contentHash). Not for anything outside the program.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::display {

class ContentHash {
 public:
  void add(const void* data, std::size_t bytes) {
    auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      mix(word);
    }
    if (i < bytes) {
      std::uint64_t word = 0;
      std::memcpy(&word, p + i, bytes - i);
      mix(word ^ (std::uint64_t(bytes - i) << 56));
    }
    mix(bytes);
  }
  std::uint64_t value() const { return h_; }

 private:
  void mix(std::uint64_t word) {
    h_ ^= word + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace platform::display
