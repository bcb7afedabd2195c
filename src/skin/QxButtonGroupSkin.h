#pragma once
// QxButtonGroupSkin: the skin parameters of the radio-button row `QxButtonGroup`. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class QxButtonGroupSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::QxButtonGroupSkin";

  // Opacity of the label.
  double labelAlpha = 0.4;
  // Font of the label text.
  std::string labelFont = "Arial";
  // Size of the label text.
  std::int32_t labelSize = 30;
  // Colour of the label text, 0xRRGGBB.
  std::int32_t labelColor = 0xFFFFFF;
  // Font of the radio buttons' labels.
  std::string radioLabelFont = "Arial";
  // Size of the radio buttons' labels.
  std::int32_t radioLabelSize = 30;
  // Colour of the radio buttons' labels.
  std::int32_t radioLabelColor = 0xFFFFFF;
  // Radio icon, normal.
  std::string radioDefIcon = "sebox1";
  // Radio icon, selected.
  std::string radioSelectIcon = "sebox2";

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"labelAlpha", &labelAlpha},
            {"labelFont", &labelFont},
            {"labelSize", &labelSize},
            {"labelColor", &labelColor},
            {"radioLabelFont", &radioLabelFont},
            {"radioLabelSize", &radioLabelSize},
            {"radioLabelColor", &radioLabelColor},
            {"radioDefIcon", &radioDefIcon},
            {"radioSelectIcon", &radioSelectIcon}};
  }
};

}  // namespace skin
