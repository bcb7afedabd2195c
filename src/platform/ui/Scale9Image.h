#pragma once
// Scale9Image: a nine-slice picture of any size. Setting its width and
// height resizes it (it never scales): the corners keep their size (times
// textureScale), the edges and the centre stretch. When the size is smaller
// than two corners, the corners shrink in proportion.

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/ui/Scale9Textures.h"

namespace platform::ui {

class Scale9Image : public display::DisplayObjectContainer {
 public:
  // At the picture's own size times textureScale.
  static std::shared_ptr<Scale9Image> create(std::shared_ptr<Scale9Textures> textures,
                                             double textureScale = 1);

  const std::shared_ptr<Scale9Textures>& textures() const { return textures_; }
  double textureScale() const { return textureScale_; }
  void setTextureScale(double s);

  double width() const override { return width_ * std::abs(scaleX()); }
  double height() const override { return height_ * std::abs(scaleY()); }
  void setWidth(double w) override;
  void setHeight(double h) override;
  display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;
  std::string className() const override { return "Scale9Image"; }

 protected:
  Scale9Image(std::shared_ptr<Scale9Textures> textures, double textureScale);

 private:
  void layout();

  std::shared_ptr<Scale9Textures> textures_;
  double textureScale_;
  double width_ = 0, height_ = 0;
  std::shared_ptr<display::Image> images_[9];
};

}  // namespace platform::ui
