#pragma once
// Unpredictable bytes from the operating system's generator (through
// OpenSSL), for tokens and identifiers that others must not guess.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::core {

std::vector<std::uint8_t> randomBytes(std::size_t n);
// 2 * n lowercase hex digits of n random bytes (the automation token is 32).
std::string randomHex(std::size_t n);

}  // namespace platform::core
