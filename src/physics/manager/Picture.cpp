/*
 * Wraps each kind of picture source in one stored function that make() runs later. A texture given
 * directly comes back as the same object on each call, while the other sources build or load
 * again.
 */
#include "physics/manager/Picture.h"

#include <vector>

namespace physics {

using platform::display::Texture;

Picture::Picture(std::shared_ptr<Texture> texture) {
  if (texture) make_ = [texture] { return texture; };
}

Picture Picture::pixels(platform::render::Pixels pixels) {
  Picture p;
  // Held by shared pointer, so copies of the Picture share one pixel buffer.
  auto shared = std::make_shared<platform::render::Pixels>(std::move(pixels));
  p.make_ = [shared]() -> std::shared_ptr<Texture> {
    return shared->empty() ? nullptr : Texture::fromPixels(*shared);
  };
  return p;
}

Picture Picture::encoded(std::string_view bytes) {
  Picture p;
  auto copy = std::make_shared<std::vector<char>>(bytes.begin(), bytes.end());
  p.make_ = [copy]() -> std::shared_ptr<Texture> {
    return copy->empty() ? nullptr : Texture::fromBytes(copy->data(), copy->size());
  };
  return p;
}

Picture Picture::file(std::string path) {
  Picture p;
  p.make_ = [path] { return Texture::fromFile(path); };
  return p;
}

Picture Picture::factory(std::function<Picture()> make) {
  Picture p;
  // An empty factory leaves make_ unset, so make() gives null.
  if (make) p.make_ = [make] { return make().make(); };
  return p;
}

}  // namespace physics
