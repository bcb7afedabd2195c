#pragma once
// Quad: a rectangle of plain colour, (0, 0) to (width, height) in local
// units, with an optional colour and alpha per corner. A quad of alpha 0 is
// drawn as nothing but still takes touches.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class Quad : public DisplayObject {
 public:
  // Corners, in the order the vertex setters use.
  enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  static std::shared_ptr<Quad> create(double width, double height, std::uint32_t rgb = 0xFFFFFF) {
    return std::shared_ptr<Quad>(new Quad(width, height, rgb));
  }

  // The colour of every corner (the top-left one when they differ).
  std::uint32_t color() const { return colors_[0]; }
  void setColor(std::uint32_t rgb) {
    for (auto c : colors_)
      if (c != rgb) changed();
    colors_.fill(rgb);
  }
  std::uint32_t vertexColor(int corner) const { return colors_[corner & 3]; }
  void setVertexColor(int corner, std::uint32_t rgb) {
    if (colors_[corner & 3] != rgb) changed();
    colors_[corner & 3] = rgb;
  }
  double vertexAlpha(int corner) const { return alphas_[corner & 3]; }
  void setVertexAlpha(int corner, double a) {
    if (alphas_[corner & 3] != a) changed();
    alphas_[corner & 3] = a;
  }

  // Changes the local size (width and height scale instead).
  void readjustSize(double width, double height) {
    if (width != localWidth_ || height != localHeight_) changed();
    localWidth_ = width;
    localHeight_ = height;
  }
  double localWidth() const { return localWidth_; }
  double localHeight() const { return localHeight_; }

  void render(Painter& painter) override;
  std::string className() const override { return "Quad"; }

 protected:
  Quad(double w, double h, std::uint32_t rgb) : localWidth_(w), localHeight_(h) {
    colors_.fill(rgb);
    alphas_.fill(1.0);
  }
  Rectangle localBounds() const override { return {0, 0, localWidth_, localHeight_}; }
  const std::array<std::uint32_t, 4>& colors() const { return colors_; }
  const std::array<double, 4>& alphas() const { return alphas_; }

 private:
  double localWidth_, localHeight_;
  std::array<std::uint32_t, 4> colors_;
  std::array<double, 4> alphas_;
};

}  // namespace platform::display
