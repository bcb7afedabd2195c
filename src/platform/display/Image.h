#pragma once
// Image: a quad that shows a texture, tinted by its corner colours (white:
// the texture as it is). Its size is the texture's (its trim frame's when
// trimmed) until readjusted.

#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace platform::display {

class Image : public Quad {
 public:
  // An image of `texture` at its size; a null texture shows nothing.
  static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Shows another texture; the size stays (see readjustSize).
  void setTexture(std::shared_ptr<Texture> texture) {
    if (texture != texture_) changed();
    texture_ = std::move(texture);
  }
  // Takes the texture's size again.
  void readjustSize();
  using Quad::readjustSize;
  // Linear filtering (true) or nearest pixel.
  void setSmoothing(bool on) {
    if (texture_) texture_->setSmoothing(on);
  }

  void render(Painter& painter) override;
  // Lets go of the texture (freed when no other image or atlas holds it).
  void dispose() override;
  std::string className() const override { return "Image"; }

 protected:
  explicit Image(std::shared_ptr<Texture> texture);

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace platform::display
