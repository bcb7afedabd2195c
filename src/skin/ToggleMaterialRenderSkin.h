#pragma once
// ToggleMaterialRenderSkin: the skin parameters of the toggle list items `ToggleMaterialRender` and
// `NoSelectToggleMaterialRender`. Textures are in "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class ToggleMaterialRenderSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::ToggleMaterialRenderSkin";

  // Not read.
  double labelAlpha = 0;
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Item width.
  double thisWidth = 10;
  // Icon, normal.
  std::string defIcon = "sebox1";
  // Icon, selected.
  std::string seleIcon = "sebox2";

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha}, {"labelFont", &labelFont}, {"labelSize", &labelSize},
            {"labelColor", &labelColor}, {"thisWidth", &thisWidth}, {"defIcon", &defIcon},
            {"seleIcon", &seleIcon}};
  }
};

}  // namespace skin
