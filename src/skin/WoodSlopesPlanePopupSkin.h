#pragma once
// WoodSlopesPlanePopupSkin: the skin parameters of the list rows `GroupList2`, `GroupList3` and `GroupList4`.
// Textures are in "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class WoodSlopesPlanePopupSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::WoodSlopesPlanePopupSkin";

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
  // Gap between list items (`GroupList3` adds 70).
  std::int32_t list_laygap = 20;
  // List width of `GroupList3`.
  double list_listW = 300;
  // List height (plus 15 in all three rows).
  double list_listH = 35;
  // List width of `GroupList2` and `GroupList4`.
  double list2_listW = 400;
  // Not read by these rows.
  double listW = 100;
  // Not read by these rows.
  double listH = 150;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha},
            {"labelFont", &labelFont},
            {"labelSize", &labelSize},
            {"labelColor", &labelColor},
            {"laygap", &laygap},
            {"list_laygap", &list_laygap},
            {"list_listW", &list_listW},
            {"list_listH", &list_listH},
            {"list2_listW", &list2_listW},
            {"listW", &listW},
            {"listH", &listH}};
  }
};

}  // namespace skin
