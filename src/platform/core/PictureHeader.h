#pragma once
// PictureHeader: the size that a picture's header claims, read before
// anything is decoded. A decoder allocates what the header says, so a file
// of a few bytes could claim gigabytes: every picture is refused unless its
// header is one of the formats read here and its size fits the limits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::core {

class PictureHeader {
 public:
  struct Size {
    std::uint64_t width = 0, height = 0;
    const char* format = "";
  };
  // The side a texture takes when the platform reports none: the largest
  // of the program's own pictures (its built-in atlases are 4096 wide).
  static constexpr int kDefaultMaxSide = 4096;
  // What one decoded picture may cost: 4096 × 4096 pixels, 64 MiB of RGBA.
  static constexpr std::uint64_t kMaxPixels = 4096ull * 4096;

  // The size claimed by the header of a PNG, JPEG, GIF, WebP or BMP (for a
  // GIF the larger of its screen and its first image); none for anything
  // else or a header cut short.
  static std::optional<Size> read(std::span<const std::uint8_t> bytes);
  // Why a picture of these bytes is not decoded (not a known format, a side
  // past maxSide(), more pixels than kMaxPixels), or none.
  static std::optional<std::string> refusal(std::span<const std::uint8_t> bytes);

  // The longest side a picture may have: what the platform reports for its
  // textures (set once its renderer is up), else kDefaultMaxSide. Safe on
  // any thread.
  static int maxSide();
  static void setMaxSide(int side);
};

}  // namespace platform::core
