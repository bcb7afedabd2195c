#pragma once
// MaterialRenderSkin: the skin parameters of `MaterialRender`, an item of the material list. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class MaterialRenderSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::MaterialRenderSkin";

  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  double labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Not read.
  std::string iconPosition = "top";
  // Added to the icon's width to give the item's width.
  double widthFrame = 10;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelFont", &labelFont},
            {"labelSize", &labelSize},
            {"labelColor", &labelColor},
            {"iconPosition", &iconPosition},
            {"widthFrame", &widthFrame}};
  }
};

}  // namespace skin
