#include "physics/manager/PictureAhead.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "assets/EmbeddedAssets.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/PictureHeader.h"
#include "platform/render/ImageCodec.h"

namespace physics {

using platform::display::Texture;

PictureAhead::~PictureAhead() {
  for (auto& [name, decoding] : pending_)
    if (decoding.valid()) decoding.wait();
}

void PictureAhead::begin(const std::string& name, std::function<Decoded()> decode) {
  auto& self = platform::core::Context::current().instance<PictureAhead>();
  if (self.pending_.count(name)) return;
  // The thread touches nothing of the program (no log, no context).
  self.pending_[name] = std::async(std::launch::async, [decode = std::move(decode)] {
    Decoded out = decode();
    platform::render::ImageCodec::endThread();
    return out;
  });
}

void PictureAhead::start(const std::string& key) {
  auto bytes = assets::EmbeddedAssets::find(key);
  if (!bytes) return;
  // The built-in bytes live as long as the program.
  begin(key, [data = bytes->data(), size = bytes->size()] {
    Decoded out;
    out.texture = Texture::readBytes(data, size, &out.error);
    return out;
  });
}

void PictureAhead::startFile(const std::string& path) {
  begin(path, [path] {
    Decoded out;
    out.texture = Texture::readFile(path, &out.error);
    return out;
  });
}

bool PictureAhead::ready(const std::string& name) {
  auto* self = platform::core::Context::current().find<PictureAhead>();
  if (!self) return true;
  auto it = self->pending_.find(name);
  return it == self->pending_.end() ||
         it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

namespace {
// Enough of a file for any header PictureHeader reads (a JPEG's size may
// follow its metadata).
constexpr std::size_t kHeaderBytes = 64 * 1024;

// The size a picture's header claims: from the built-in bytes of a key, or
// from the first bytes of a file.
std::optional<platform::core::PictureHeader::Size> headerSize(const std::string& name) {
  if (auto bytes = assets::EmbeddedAssets::find(name))
    return platform::core::PictureHeader::read(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  std::ifstream in(name, std::ios::binary);
  std::vector<std::uint8_t> head(kHeaderBytes);
  in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  head.resize(std::size_t(in.gcount()));
  return platform::core::PictureHeader::read(head);
}

// The picture decoded again (after a lost context), as take() would without a decoding ahead.
platform::render::Pixels decodeAgain(const std::string& name) {
  std::optional<platform::render::Pixels> pixels;
  if (auto bytes = assets::EmbeddedAssets::find(name))
    pixels = platform::render::ImageCodec::decodeBytes(bytes->data(), bytes->size());
  else
    pixels = platform::render::ImageCodec::decodeFile(name);
  if (!pixels) platform::core::log::write("texture: cannot read " + name);
  return pixels ? std::move(*pixels) : platform::render::Pixels();
}
}  // namespace

Picture PictureAhead::take(const std::string& name) {
  auto* self = platform::core::Context::current().find<PictureAhead>();
  auto it = self ? self->pending_.find(name) : std::map<std::string, std::future<Decoded>>::iterator();
  if (!self || it == self->pending_.end()) {
    if (auto bytes = assets::EmbeddedAssets::find(name)) return Picture::encoded(*bytes);
    return Picture::file(name);
  }
  // Still decoding: a texture of the size its header gives, whose pixels
  // the first drawing waits for, so the start-up goes on meanwhile.
  auto size = it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                  ? std::nullopt
                  : headerSize(name);
  if (size && size->width > 0 && size->height > 0) {
    auto decoding = std::make_shared<std::future<Decoded>>(std::move(it->second));
    self->pending_.erase(it);
    auto texture = Texture::deferred(int(size->width), int(size->height), [decoding, name] {
      if (decoding->valid()) {
        Decoded done = decoding->get();
        if (!done.texture) platform::core::log::write("texture: cannot read " + name + ": " + done.error);
        // Moved, not copied: the decoded texture is dropped here.
        if (done.texture && done.texture->gpu()) return done.texture->gpu()->takePendingPixels();
        return platform::render::Pixels();
      }
      return decodeAgain(name);
    });
    return Picture(texture);
  }
  Decoded done = it->second.get();
  self->pending_.erase(it);
  if (!done.texture) platform::core::log::write("texture: cannot read " + name + ": " + done.error);
  return Picture(done.texture);
}

}  // namespace physics
