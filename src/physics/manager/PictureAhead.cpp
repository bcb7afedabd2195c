#include "physics/manager/PictureAhead.h"

#include "assets/EmbeddedAssets.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

namespace physics {

PictureAhead::~PictureAhead() {
  for (auto& [key, decoding] : pending_)
    if (decoding.valid()) decoding.wait();
}

void PictureAhead::start(const std::string& key) {
  auto& self = platform::core::Context::current().instance<PictureAhead>();
  if (self.pending_.count(key)) return;
  auto bytes = assets::EmbeddedAssets::find(key);
  if (!bytes) return;
  // The built-in bytes live as long as the program; the thread touches
  // nothing else of it (no log, no context).
  self.pending_[key] = std::async(std::launch::async, [data = bytes->data(), size = bytes->size()] {
    Decoded out;
    out.texture = platform::display::Texture::readBytes(data, size, &out.error);
    platform::render::ImageCodec::endThread();
    return out;
  });
}

Picture PictureAhead::take(const std::string& key) {
  auto* self = platform::core::Context::current().find<PictureAhead>();
  auto it = self ? self->pending_.find(key) : std::map<std::string, std::future<Decoded>>::iterator();
  if (!self || it == self->pending_.end()) {
    auto bytes = assets::EmbeddedAssets::find(key);
    return bytes ? Picture::encoded(*bytes) : Picture();
  }
  Decoded done = it->second.get();
  self->pending_.erase(it);
  if (!done.texture) platform::core::log::write("texture: cannot decode " + key + ": " + done.error);
  return Picture(done.texture);
}

}  // namespace physics
