/*
 * Builds a resizable picture from up to nine images, one for each slice that has an area. The
 * picture's size lives in width_ and height_, not in the display scale, and each change of size or
 * texture scale runs layout(), which works out four cut lines per axis and fits the images between
 * them.
 */
#include "platform/ui/Scale9Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/BoxBounds.h"

namespace platform::ui {

using display::Rectangle;

std::shared_ptr<Scale9Image> Scale9Image::create(std::shared_ptr<Scale9Textures> textures,
                                                 double textureScale) {
  return std::shared_ptr<Scale9Image>(new Scale9Image(std::move(textures), textureScale));
}

Scale9Image::Scale9Image(std::shared_ptr<Scale9Textures> textures, double textureScale)
    : textures_(std::move(textures)), textureScale_(textureScale) {
  if (!textures_) return;
  for (int i = 0; i < 9; ++i)
    if (const auto& t = textures_->slices()[i]) {
      images_[i] = display::Image::create(t);
      addChild(images_[i]);
    }
  width_ = textures_->texture()->region().width * textureScale_;
  height_ = textures_->texture()->region().height * textureScale_;
  layout();
}

void Scale9Image::setTextureScale(double s) {
  if (s == textureScale_) return;
  // Changes only the thickness of the fixed borders; the picture's width and height stay as they
  // are.
  textureScale_ = s;
  layout();
}

void Scale9Image::setWidth(double w) {
  if (w == width_) return;
  // A negative width is stored as 0, which hides every slice.
  width_ = std::max(0.0, w);
  layout();
}

void Scale9Image::setHeight(double h) {
  if (h == height_) return;
  height_ = std::max(0.0, h);
  layout();
}

void Scale9Image::layout() {
  if (!textures_) return;
  const Rectangle& g = textures_->grid();
  double tw = textures_->texture()->region().width, th = textures_->texture()->region().height;
  // Fixed parts (corners) along each axis, scaled, and shrunk when they do not fit.
  double left = g.x * textureScale_, right = (tw - g.right()) * textureScale_;
  double top = g.y * textureScale_, bottom = (th - g.bottom()) * textureScale_;
  // Left 20 and right 30 in a width of 25 give k = 0.5, so they become 10 and 15 and the middle
  // column has no width left.
  if (left + right > width_ && left + right > 0) {
    double k = width_ / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > height_ && top + bottom > 0) {
    double k = height_ / (top + bottom);
    top *= k;
    bottom *= k;
  }
  // A picture 100 wide with its grid from 20 to 70, at texture scale 2 and width 300, is cut at 0,
  // 40, 240 and 300.
  const double xs[4] = {0, left, width_ - right, width_};
  const double ys[4] = {0, top, height_ - bottom, height_};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      auto& img = images_[row * 3 + col];
      if (!img) continue;
      double w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      img->setX(xs[col]);
      img->setY(ys[row]);
      img->readjustSize(std::max(0.0, w), std::max(0.0, h));
      // Slices squeezed to nothing are hidden, and come back when a later layout gives them room.
      img->setVisible(w > 0 && h > 0);
    }
}

Rectangle Scale9Image::getBounds(const display::DisplayObject* targetSpace) const {
  // Uses the set size rather than the union of the slices, so the box stays the same when some are
  // absent or hidden.
  return boxBounds(*this, width_, height_, targetSpace);
}

}  // namespace platform::ui
