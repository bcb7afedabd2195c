/*
 * Computes MD5 and SHA-256 in one call each through OpenSSL's EVP interface. The hexadecimal
 * variants take the raw digest of a text or byte vector and pass it to toHex(). No state is kept
 * between calls.
 */
#include "platform/core/Digest.h"

#include <openssl/evp.h>

namespace platform::core::digest {
namespace {

// N must be the digest length of md, because EVP_Digest writes that many bytes to the array
// whatever its size: 16 for MD5, 32 for SHA-256.
template <std::size_t N>
std::array<std::uint8_t, N> run(const EVP_MD* md, const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, N> out{};
  unsigned int n = 0;
  EVP_Digest(data, size, out.data(), &n, md, nullptr);
  return out;
}

const std::uint8_t* bytesOf(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

}  // namespace

std::array<std::uint8_t, 16> md5(const std::uint8_t* data, std::size_t size) {
  return run<16>(EVP_md5(), data, size);
}

std::array<std::uint8_t, 32> sha256(const std::uint8_t* data, std::size_t size) {
  return run<32>(EVP_sha256(), data, size);
}

std::string toHex(const std::uint8_t* data, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  // Sized up front at two digits per byte, so the loop can assign by index. The high half comes
  // first: 0xAF becomes "af".
  std::string s(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    s[2 * i] = digits[data[i] >> 4];
    s[2 * i + 1] = digits[data[i] & 0x0F];
  }
  return s;
}

std::string md5Hex(std::string_view text) {
  auto d = md5(bytesOf(text), text.size());
  return toHex(d.data(), d.size());
}

std::string md5Hex(const std::vector<std::uint8_t>& bytes) {
  auto d = md5(bytes.data(), bytes.size());
  return toHex(d.data(), d.size());
}

std::string sha256Hex(std::string_view text) {
  auto d = sha256(bytesOf(text), text.size());
  return toHex(d.data(), d.size());
}

std::string sha256Hex(const std::vector<std::uint8_t>& bytes) {
  auto d = sha256(bytes.data(), bytes.size());
  return toHex(d.data(), d.size());
}

}  // namespace platform::core::digest
