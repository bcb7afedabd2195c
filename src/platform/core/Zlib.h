#pragma once
// zlib streams (RFC 1950: a two-byte header, deflate data, an Adler-32 check),
// the form the runtime's ByteArray compress() wrote: picture skins in saved
// records and the catalogue file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::core::zlib {

// Inflated data beyond this is refused (a small stream can claim gigabytes).
inline constexpr std::size_t kDefaultMaxOutput = std::size_t{512} << 20;

std::vector<std::uint8_t> compress(const std::uint8_t* data, std::size_t size);
inline std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& data) {
  return compress(data.data(), data.size());
}

// True when the two bytes form a zlib header: deflate, a window of at most
// 32 KiB, no preset dictionary, and the check bits right.
bool isHeader(const std::uint8_t* data, std::size_t size);

// Inflates one whole zlib stream (bytes after its end are ignored). None, with
// the reason in `error`, for a bad header, corrupt or truncated data, a wrong
// check value, or output beyond `maxOutput`.
std::optional<std::vector<std::uint8_t>> uncompress(const std::uint8_t* data, std::size_t size,
                                                    std::size_t maxOutput = kDefaultMaxOutput,
                                                    std::string* error = nullptr);
inline std::optional<std::vector<std::uint8_t>> uncompress(const std::vector<std::uint8_t>& data,
                                                           std::size_t maxOutput = kDefaultMaxOutput,
                                                           std::string* error = nullptr) {
  return uncompress(data.data(), data.size(), maxOutput, error);
}

}  // namespace platform::core::zlib
