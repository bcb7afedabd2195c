#include "platform/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

#include "platform/core/PictureHeader.h"

namespace platform::render {

namespace {

// The decoders load their libraries on first use, which is not safe when two
// threads decode at once: they are loaded once, before any decoding.
void loadDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP); });
}

std::optional<Pixels> fromSurface(SDL_Surface* loaded, std::string* error) {
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  // A picture the decoder gives as RGBA already (a PNG with alpha) is taken
  // as it is; any other form is converted first.
  SDL_Surface* s = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(loaded)) {
    s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
      if (error) *error = SDL_GetError();
      return std::nullopt;
    }
  }
  // The rows are appended, not copied over zeros: the pictures of the
  // start-up come to tens of megabytes.
  Pixels p;
  p.width = s->w;
  p.height = s->h;
  const std::size_t row = std::size_t(s->w) * 4;
  p.rgba.reserve(row * std::size_t(s->h));
  SDL_LockSurface(s);
  const auto* src = static_cast<const std::uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) p.rgba.insert(p.rgba.end(), src + std::size_t(y) * s->pitch, src + std::size_t(y) * s->pitch + row);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

}  // namespace

std::optional<Pixels> ImageCodec::decodeFile(const std::string& path, std::string* error) {
  // Read whole, so its header is checked before the decoder sees it; only
  // a regular file is opened, and without waiting.
  auto fail = [&](const std::string& why) -> std::optional<Pixels> {
    if (error) *error = why;
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) <= kMaxFileBytes;
  if (ok) {
    bytes.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += std::size_t(n);
    }
  }
  ::close(fd);
  if (!ok) return fail(path + ": no regular file of at most " + std::to_string(kMaxFileBytes) + " bytes");
  return decodeBytes(bytes.data(), bytes.size(), error);
}

std::optional<Pixels> ImageCodec::decodeBytes(const void* data, std::size_t size, std::string* error) {
  const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(data), size);
  if (size > kMaxFileBytes) {
    if (error) *error = "more than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  if (auto refused = core::PictureHeader::refusal(bytes)) {
    if (error) *error = *refused;
    return std::nullopt;
  }
  loadDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  return fromSurface(IMG_Load_RW(rw, 1), error);
}

bool ImageCodec::writePng(const std::string& path, const Pixels& pixels, std::string* error) {
  if (pixels.empty()) {
    if (error) *error = "empty picture";
    return false;
  }
  Pixels straight = pixels;
  if (straight.premultiplied) {
    for (std::size_t i = 0; i + 3 < straight.rgba.size(); i += 4) {
      unsigned a = straight.rgba[i + 3];
      if (a == 0 || a == 255) continue;
      for (int c = 0; c < 3; ++c) {
        unsigned v = (straight.rgba[i + c] * 255 + a / 2) / a;
        straight.rgba[i + c] = std::uint8_t(v > 255 ? 255 : v);
      }
    }
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(straight.rgba.data(), straight.width, straight.height,
                                                      32, straight.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0 && error) *error = IMG_GetError();
  return rc == 0;
}

void ImageCodec::endThread() { SDL_TLSCleanup(); }

}  // namespace platform::render
