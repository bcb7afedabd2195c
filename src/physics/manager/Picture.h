#pragma once
// Picture: what an atlas or a bitmap font is made of, made into a texture
// only when it is registered: an existing texture, decoded pixels, encoded
// picture bytes (PNG, JPEG ...: the built-in data), a picture file, or a
// factory that gives one of these.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Texture.h"
#include "platform/render/Pixels.h"

namespace physics {

class Picture {
 public:
  // No picture: nothing can be made of it.
  Picture() = default;
  Picture(std::shared_ptr<platform::display::Texture> texture);
  static Picture pixels(platform::render::Pixels pixels);
  // The bytes are copied.
  static Picture encoded(std::string_view bytes);
  static Picture file(std::string path);
  static Picture factory(std::function<Picture()> make);

  // The texture, or null when none could be made.
  std::shared_ptr<platform::display::Texture> make() const { return make_ ? make_() : nullptr; }

 private:
  std::function<std::shared_ptr<platform::display::Texture>()> make_;
};

}  // namespace physics
