#pragma once
// LargeImage: a clip layer's large picture, assembled from the atlas
// regions its library's `clipping` lists (offsets in page pixels, shown at
// 1/scale). It takes no tint.

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "tavra/movie/IDisplay.h"
#include "tavra/tooles/LibObj.h"

namespace tavra {

class LargeImage : public platform::display::Sprite, public IDisplay {
 public:
  static std::shared_ptr<LargeImage> create(const LibPtr& libObj, const std::string& libName,
                                            bool set_blendMode = true);

  // Shows `libName` of `libObj`; nothing when it shows them already. A
  // plain picture gives one piece; a missing region drops it and every
  // piece listed before it.
  void setObject(const LibPtr& libObj, const std::string& libName);

  int img_depth() const override { return depth_; }
  void setImg_depth(int depth) override { depth_ = depth; }
  std::string displayLibName() const override { return libName_; }
  void setDisplayLibName(const std::string&) override {}
  void dispose() override;
  std::string className() const override { return "LargeImage"; }

 private:
  explicit LargeImage(bool set_blendMode) : set_blendMode_(set_blendMode) {}
  LibPtr libObj_;
  std::string libName_;
  bool set_blendMode_;
  int depth_ = 0;
};

}  // namespace tavra
