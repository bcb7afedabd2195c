#pragma once
// Base64 (RFC 4648, standard alphabet, with padding).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core::base64 {

std::string encode(const std::uint8_t* data, std::size_t size);
inline std::string encode(const std::vector<std::uint8_t>& bytes) { return encode(bytes.data(), bytes.size()); }
inline std::string encode(std::string_view text) {
  return encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Decodes; white space is skipped, padding is optional. Gives none on any
// other character or a dangling single symbol.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace platform::core::base64
