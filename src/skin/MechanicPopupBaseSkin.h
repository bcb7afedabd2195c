#pragma once
// MechanicPopupBaseSkin: the skin parameters of `MechanicPopupBase`, the body of every mechanics property
// popup. Textures are in "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class MechanicPopupBaseSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::MechanicPopupBaseSkin";

  // Gap between rows.
  std::int32_t laygap = 20;
  // Padding around the rows.
  double padding = 30;
  // Gap between the reset, copy and delete buttons when the copy button shows.
  std::int32_t btnGap = 200;
  // Opacity of the labels.
  double labelAlpha = 1;
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"laygap", &laygap},         {"padding", &padding},     {"btnGap", &btnGap},
            {"labelAlpha", &labelAlpha}, {"labelFont", &labelFont}, {"labelSize", &labelSize},
            {"labelColor", &labelColor}};
  }
};

}  // namespace skin
