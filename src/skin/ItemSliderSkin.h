#pragma once
// ItemSliderSkin: the skin parameters of the labelled slider row `ItemSlider` with minus and plus buttons.
// Textures are in "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class ItemSliderSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::ItemSliderSkin";

  // Opacity of both labels.
  double labelAlpha = 0.4;
  // Font of the label text.
  std::string labelFont = "微软雅黑";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Row gap.
  std::int32_t laygap = 10;
  // Filled track.
  std::string sliderOn = "slider";
  // Track background.
  std::string sliderBg = "slider_bg";
  // Vertical offset of the slider.
  double slider_y = 3;
  // Thumb, normal.
  std::string thumbUp = "slider_thumb_up";
  // Thumb, pressed.
  std::string thumbDown = "slider_thumb_down";
  // Plus picture.
  std::string jia = "jia";
  // Minus picture.
  std::string jian = "jian";
  // Vertical pivot of the plus and minus pictures.
  double amPivotY = -8;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha},
            {"labelFont", &labelFont},
            {"labelSize", &labelSize},
            {"labelColor", &labelColor},
            {"laygap", &laygap},
            {"sliderOn", &sliderOn},
            {"sliderBg", &sliderBg},
            {"slider_y", &slider_y},
            {"thumbUp", &thumbUp},
            {"thumbDown", &thumbDown},
            {"jia", &jia},
            {"jian", &jian},
            {"amPivotY", &amPivotY}};
  }
};

}  // namespace skin
