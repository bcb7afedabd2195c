/*
 * Finds a picture's format and size from its leading bytes, without decoding pixels, and decides
 * whether it is too large to accept. read() offers the bytes to one reader per format; each checks
 * its signature and lengths before it fetches a field. refusal() then holds the claimed size
 * against the side limit, which can be changed at run time, and a fixed pixel budget.
 */
#include "platform/core/PictureHeader.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform::core {

namespace {

// Relaxed order is enough, as the number stands alone and publishes no other data.
std::atomic<int> sideLimit{PictureHeader::kDefaultMaxSide};

using Bytes = std::span<const std::uint8_t>;

// This and the helpers below for numbers do not check bounds; the caller must have made sure the
// bytes are there.
std::uint32_t be16(Bytes b, std::size_t at) { return std::uint32_t(b[at]) << 8 | b[at + 1]; }
std::uint32_t be32(Bytes b, std::size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
std::uint32_t le16(Bytes b, std::size_t at) { return std::uint32_t(b[at + 1]) << 8 | b[at]; }
std::uint32_t le24(Bytes b, std::size_t at) { return std::uint32_t(b[at + 2]) << 16 | le16(b, at); }
std::uint32_t le32(Bytes b, std::size_t at) { return le16(b, at + 2) << 16 | le16(b, at); }
bool startsWith(Bytes b, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

std::optional<PictureHeader::Size> png(Bytes b) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16 and
  // the height at 20, ending at 24.
  if (b.size() < 24 || std::memcmp(b.data(), signature, 8) != 0 || !startsWith(b, 12, "IHDR"))
    return std::nullopt;
  return PictureHeader::Size{be32(b, 16), be32(b, 20), "PNG"};
}

// Walks the segments from the start marker until a frame header, which holds the size; segments
// before it, such as metadata, are skipped by their length.
std::optional<PictureHeader::Size> jpeg(Bytes b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xff) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xff) {  // a fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length of their own
      at += 2;
      continue;
    }
    if (marker == 0xda || marker == 0xd9) return std::nullopt;  // the scan, or the end, before any frame
    const std::size_t length = be16(b, at + 2);
    // C4, C8 and CC lie within the range of frame markers but do not start a frame; C4, for
    // instance, defines Huffman tables.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // Height at offset 5 and width at offset 7 need nine bytes from the marker on, and a length
      // of at least 7, since the length leaves out the two marker bytes.
      if (at + 9 > b.size() || length < 7) return std::nullopt;
      return PictureHeader::Size{be16(b, at + 7), be16(b, at + 5), "JPEG"};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by one at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<PictureHeader::Size> gif(Bytes b) {
  if (b.size() < 13 || !(startsWith(b, 0, "GIF87a") || startsWith(b, 0, "GIF89a"))) return std::nullopt;
  PictureHeader::Size s{le16(b, 6), le16(b, 8), "GIF"};
  // The decoder makes its picture as large as the first image, which may exceed the screen.
  std::size_t at = 13;
  // Skips the global colour table of three bytes per entry. Low bits of 7 mean 256 entries: 3 << 8
  // = 768 bytes, so the blocks start at 781.
  if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
  while (at < b.size()) {
    if (b[at] == 0x2c) {  // an image descriptor
      if (at + 9 > b.size()) return std::nullopt;
      s.width = std::max<std::uint64_t>(s.width, le16(b, at + 5));
      s.height = std::max<std::uint64_t>(s.height, le16(b, at + 7));
      return s;
    }
    if (b[at] != 0x21 || at + 2 > b.size()) return std::nullopt;  // only extensions come before it
    at += 2;
    while (at < b.size() && b[at] != 0) at += 1u + b[at];  // its sub-blocks
    // Steps over the zero byte that ends the sub-blocks. If the data ran out instead, the outer
    // loop ends and no size is given.
    ++at;
  }
  return std::nullopt;
}

std::optional<PictureHeader::Size> webp(Bytes b) {
  if (b.size() < 30 || !startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WEBP")) return std::nullopt;
  // The extended header stores each side less one in 24 bits, so 99 means 100.
  if (startsWith(b, 12, "VP8X")) return PictureHeader::Size{le24(b, 24) + 1ull, le24(b, 27) + 1ull, "WebP"};
  if (startsWith(b, 12, "VP8L")) {
    if (b[20] != 0x2f) return std::nullopt;
    const std::uint32_t bits = le32(b, 21);
    // Two 14-bit fields, width in the low bits and then height, each stored less one; the largest
    // side is 16384.
    return PictureHeader::Size{(bits & 0x3fff) + 1ull, ((bits >> 14) & 0x3fff) + 1ull, "WebP"};
  }
  if (startsWith(b, 12, "VP8 ")) {
    if (b[23] != 0x9d || b[24] != 0x01 || b[25] != 0x2a) return std::nullopt;
    // The top two bits of each field are a scaling hint, not part of the size.
    return PictureHeader::Size{le16(b, 26) & 0x3fffu, le16(b, 28) & 0x3fffu, "WebP"};
  }
  return std::nullopt;
}

std::optional<PictureHeader::Size> bmp(Bytes b) {
  if (b.size() < 26 || !startsWith(b, 0, "BM")) return std::nullopt;
  // A header of 12 bytes is the old form with 16-bit sides; the others are read with 32-bit sides.
  if (le32(b, 14) == 12) return PictureHeader::Size{le16(b, 18), le16(b, 20), "BMP"};
  // The height is negative for rows stored from the top.
  auto magnitude = [](std::uint32_t v) {
    // Widened before negating, as the lowest 32-bit value has no positive counterpart. 0xFFFFFF9C
    // is -100 and gives 100.
    const auto s = static_cast<std::int64_t>(static_cast<std::int32_t>(v));
    return static_cast<std::uint64_t>(s < 0 ? -s : s);
  };
  return PictureHeader::Size{magnitude(le32(b, 18)), magnitude(le32(b, 22)), "BMP"};
}

}  // namespace

std::optional<PictureHeader::Size> PictureHeader::read(Bytes bytes) {
  // The signatures exclude one another, so the order does not affect the result.
  for (auto reader : {png, jpeg, gif, webp, bmp})
    if (auto size = reader(bytes)) return size;
  return std::nullopt;
}

// None means the picture is accepted; otherwise the text gives the reason.
std::optional<std::string> PictureHeader::refusal(Bytes bytes) {
  const auto size = read(bytes);
  if (!size) return "no picture of a known format (PNG, JPEG, GIF, WebP, BMP)";
  const std::string claimed =
      std::string(size->format) + " of " + std::to_string(size->width) + " x " + std::to_string(size->height);
  const auto side = static_cast<std::uint64_t>(maxSide());
  if (size->width > side || size->height > side)
    return claimed + ": a side is past the texture limit of " + std::to_string(side);
  // Both sides are within an int's range by now, so the 64-bit product cannot overflow.
  if (size->width * size->height > kMaxPixels)
    return claimed + ": more pixels than the budget of " + std::to_string(kMaxPixels);
  return std::nullopt;
}

int PictureHeader::maxSide() { return sideLimit.load(std::memory_order_relaxed); }

void PictureHeader::setMaxSide(int side) {
  // Zero or a negative side restores the default limit.
  sideLimit.store(side > 0 ? side : kDefaultMaxSide, std::memory_order_relaxed);
}

}  // namespace platform::core
