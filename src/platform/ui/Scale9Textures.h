#pragma once
// Scale9Textures: a picture cut into a nine-slice grid. `grid` is the
// stretchable centre in the picture's units; the four corners keep their
// size, the edges stretch along one axis and the centre along both. The
// nine regions are made once and shared by every Scale9Image of them.

#include <array>
#include <memory>

#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"

namespace platform::ui {

class Scale9Textures {
 public:
  // Null when the texture is null; the grid is clamped into the picture.
  static std::shared_ptr<Scale9Textures> create(std::shared_ptr<display::Texture> texture,
                                                const display::Rectangle& grid);

  const std::shared_ptr<display::Texture>& texture() const { return texture_; }
  const display::Rectangle& grid() const { return grid_; }
  // Row-major: top-left, top, top-right, left, centre, right, bottom-left,
  // bottom, bottom-right; null where a slice has no area.
  const std::array<std::shared_ptr<display::Texture>, 9>& slices() const { return slices_; }

 private:
  Scale9Textures() = default;
  std::shared_ptr<display::Texture> texture_;
  display::Rectangle grid_;
  std::array<std::shared_ptr<display::Texture>, 9> slices_;
};

}  // namespace platform::ui
