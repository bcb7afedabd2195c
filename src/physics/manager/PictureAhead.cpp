#include "physics/manager/PictureAhead.h"

#include <chrono>

#include "assets/EmbeddedAssets.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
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

Picture PictureAhead::take(const std::string& name) {
  auto* self = platform::core::Context::current().find<PictureAhead>();
  auto it = self ? self->pending_.find(name) : std::map<std::string, std::future<Decoded>>::iterator();
  if (!self || it == self->pending_.end()) {
    if (auto bytes = assets::EmbeddedAssets::find(name)) return Picture::encoded(*bytes);
    return Picture::file(name);
  }
  Decoded done = it->second.get();
  self->pending_.erase(it);
  if (!done.texture) platform::core::log::write("texture: cannot read " + name + ": " + done.error);
  return Picture(done.texture);
}

}  // namespace physics
