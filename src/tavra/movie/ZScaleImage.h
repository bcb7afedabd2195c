#pragma once
// ZScaleImage: a clip layer's picture stored in its atlas at s times its
// display size (the library's `imgScale`): a container holding one image
// drawn at 1/s, so the picture shows at its authored size.

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "tavra/movie/IDisplay.h"

namespace tavra {

class ZScaleImage : public platform::display::Sprite, public IDisplay {
 public:
  static std::shared_ptr<ZScaleImage> create(std::shared_ptr<platform::display::Texture> texture);

  // The first texture makes the inner image; later ones swap its texture
  // and, unless isNoreadjustSize, its size.
  void setTexture(std::shared_ptr<platform::display::Texture> texture);
  // The stored scale s: the inner image is drawn at 1/s.
  void setImageScale(double s);
  void setColor(std::uint32_t rgb);
  const std::shared_ptr<platform::display::Image>& img() const { return img_; }
  bool isNoreadjustSize = false;

  int img_depth() const override { return depth_; }
  void setImg_depth(int depth) override { depth_ = depth; }
  std::string displayLibName() const override { return libName_; }
  void setDisplayLibName(const std::string& name) override { libName_ = name; }
  void dispose() override;
  std::string className() const override { return "ZScaleImage"; }

 private:
  ZScaleImage() = default;
  std::shared_ptr<platform::display::Image> img_;
  int depth_ = 0;
  std::string libName_;
};

}  // namespace tavra
