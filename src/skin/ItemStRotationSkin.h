#pragma once
// ItemStRotationSkin: the skin parameters of the rotation-button row `ItemStRotation`. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class ItemStRotationSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::ItemStRotationSkin";

  // Opacity of the label.
  double labelAlpha = 0.4;
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Row gap.
  std::int32_t laygap = 30;
  // Rotation buttons, normal (none: the row's own).
  std::optional<std::string> tog_up;
  // Rotation buttons, selected (none: the row's own).
  std::optional<std::string> tog_sel;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha}, {"labelFont", &labelFont}, {"labelSize", &labelSize},
            {"labelColor", &labelColor}, {"laygap", &laygap},       {"tog_up", &tog_up},
            {"tog_sel", &tog_sel}};
  }
};

}  // namespace skin
