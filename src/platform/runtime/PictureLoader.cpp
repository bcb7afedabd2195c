/*
 * Turns a file or a byte span into a Bitmap of 32-bit ARGB pixels. load() reads the file and
 * passes its bytes to decode(), which checks size and header before SDL_image decodes them;
 * fromSurface() then converts the result.
 */
#include "platform/runtime/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/PictureHeader.h"
#include "platform/runtime/Files.h"

namespace platform::runtime {

namespace {
// Takes ownership of `decoded` and frees it on every path; null, meaning a failed decode, gives
// none.
std::optional<Bitmap> fromSurface(SDL_Surface* decoded) {
  if (!decoded) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return std::nullopt;
  Bitmap b;
  b.width = argb->w;
  b.height = argb->h;
  b.pixels.resize(static_cast<std::size_t>(b.width) * b.height);
  SDL_LockSurface(argb);
  // Rows are copied one by one because a surface's pitch may exceed width * 4, while the Bitmap's
  // rows have no padding.
  for (int y = 0; y < b.height; ++y)
    std::memcpy(&b.pixels[static_cast<std::size_t>(y) * b.width],
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<std::size_t>(b.width) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return b;
}
}  // namespace

std::optional<Bitmap> PictureLoader::load(const std::string& address) {
  auto path = Files::pathFromUrl(address);
  if (!path) return std::nullopt;
  auto bytes = Files::read(*path);
  if (!bytes) return std::nullopt;
  return decode(*bytes);
}

std::optional<Bitmap> PictureLoader::decode(std::span<const std::uint8_t> bytes) {
  // SDL takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.empty() || bytes.size() > 0x7fffffff) return std::nullopt;
  // The decoder allocates what the header claims: a claim past the limits is refused unread.
  if (auto refused = core::PictureHeader::refusal(bytes)) {
    core::log::write("picture: " + *refused);
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close rw, also when decoding fails.
  return rw ? fromSurface(IMG_Load_RW(rw, 1)) : std::nullopt;
}

}  // namespace platform::runtime
