#pragma once
// ToolsMenuSkin: the skin parameters of `ToolsMenu`, the horizontal mechanics tools menu. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class ToolsMenuSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::ToolsMenuSkin";

  // Padding around the buttons.
  double padding = 20;
  // Gap between buttons.
  double btnGap = 15;
  // Where the icon stands: "top" puts it above the caption.
  std::string btnIconPos = "top";
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  double labelSize = 24;
  // Colour of the label text, 0xRRGGBB.
  double labelColor = 0xFFFFFF;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"padding", &padding},     {"btnGap", &btnGap},       {"btnIconPos", &btnIconPos},
            {"labelFont", &labelFont}, {"labelSize", &labelSize}, {"labelColor", &labelColor}};
  }
};

}  // namespace skin
