#pragma once
// ZImage: a clip layer's picture, an image that knows its layer depth and
// the name of the picture it shows.

#include <memory>

#include "platform/display/Image.h"
#include "tavra/movie/IDisplay.h"

namespace tavra {

class ZImage : public platform::display::Image, public IDisplay {
 public:
  static std::shared_ptr<ZImage> create(std::shared_ptr<platform::display::Texture> texture) {
    return std::shared_ptr<ZImage>(new ZImage(std::move(texture)));
  }
  int img_depth() const override { return depth_; }
  void setImg_depth(int depth) override { depth_ = depth; }
  std::string displayLibName() const override { return libName_; }
  void setDisplayLibName(const std::string& name) override { libName_ = name; }
  std::string className() const override { return "ZImage"; }

 private:
  explicit ZImage(std::shared_ptr<platform::display::Texture> texture) : Image(std::move(texture)) {}
  int depth_ = 0;
  std::string libName_;
};

}  // namespace tavra
