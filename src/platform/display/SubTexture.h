#pragma once
// SubTexture: a region of another texture (an atlas's picture), optionally
// inside a trim frame. Rotated regions are not supported: our packer never
// rotates.

#include <memory>
#include <optional>

#include "platform/display/Texture.h"

namespace platform::display {

class SubTexture : public Texture {
 public:
  // `region` is in the parent's units (its region's top-left is 0, 0).
  static std::shared_ptr<SubTexture> create(std::shared_ptr<Texture> parent, const Rectangle& region,
                                            std::optional<Rectangle> frame = std::nullopt);
  const std::shared_ptr<Texture>& parent() const { return parent_; }

 private:
  SubTexture(std::shared_ptr<Texture> parent, Rectangle region, std::optional<Rectangle> frame)
      : Texture(parent->gpu(), region, frame), parent_(std::move(parent)) {}
  std::shared_ptr<Texture> parent_;
};

}  // namespace platform::display
