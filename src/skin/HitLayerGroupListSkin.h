#pragma once
// HitLayerGroupListSkin: the skin parameters of the collision-layer row `HitLayerGroupList`. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class HitLayerGroupListSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::HitLayerGroupListSkin";

  // Opacity of the label.
  double labelAlpha = 0.4;
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Row gap.
  std::int32_t laygap = 35;
  // Gap between list items.
  std::int32_t list_laygap = 100;
  // List width.
  double list_listW = 400;
  // List height.
  double list_listH = 35;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha}, {"labelFont", &labelFont},  {"labelSize", &labelSize},
            {"labelColor", &labelColor}, {"laygap", &laygap},        {"list_laygap", &list_laygap},
            {"list_listW", &list_listW}, {"list_listH", &list_listH}};
  }
};

}  // namespace skin
