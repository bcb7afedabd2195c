#pragma once
// Message digests through OpenSSL: MD5 (the account server signs requests with
// it) and SHA-256, raw or as lowercase hexadecimal text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core::digest {

std::array<std::uint8_t, 16> md5(const std::uint8_t* data, std::size_t size);
std::array<std::uint8_t, 32> sha256(const std::uint8_t* data, std::size_t size);

// 32 lowercase hex digits of the MD5 of the text's UTF-8 bytes.
std::string md5Hex(std::string_view text);
std::string md5Hex(const std::vector<std::uint8_t>& bytes);
// 64 lowercase hex digits.
std::string sha256Hex(std::string_view text);
std::string sha256Hex(const std::vector<std::uint8_t>& bytes);

// Lowercase hexadecimal text of bytes.
std::string toHex(const std::uint8_t* data, std::size_t size);

}  // namespace platform::core::digest
