#pragma once
// ItemToggleSkin: the skin parameters of the on/off row `ItemToggle`. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class ItemToggleSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::ItemToggleSkin";

  // Opacity of the row's label.
  double labelAlpha = 0.4;
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Gap of the row's horizontal layout (label, switch).
  std::int32_t laygap = 30;
  // Picture of the switch when on.
  std::string toggleOpen = "set_off_2";
  // Picture of the switch when off.
  std::string toggleClose = "set_off_1";
  // Switch thumb, normal.
  std::string thumbUp = "set_off_up";
  // Switch thumb, pressed.
  std::string thumbDown = "set_off_down";
  // X of the on and off pictures inside the switch.
  double togOff_x = 5;
  // Y of the on and off pictures inside the switch.
  double togOff_y = 7;
  // Width of the switch.
  double toggleW = 105;
  // Height of the switch.
  double toggleH = 54;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha},   {"labelFont", &labelFont}, {"labelSize", &labelSize},
            {"labelColor", &labelColor},   {"laygap", &laygap},       {"toggleOpen", &toggleOpen},
            {"toggleClose", &toggleClose}, {"thumbUp", &thumbUp},     {"thumbDown", &thumbDown},
            {"togOff_x", &togOff_x},       {"togOff_y", &togOff_y},   {"toggleW", &toggleW},
            {"toggleH", &toggleH}};
  }
};

}  // namespace skin
