#pragma once
// MaterialListSkin: the skin parameters of the material picker `MaterialList`. Textures are in
// "textureAtlas1"; sizes and gaps in units.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class MaterialListSkin : public BaseMechanicsUiSkin {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.skin::MaterialListSkin";

  // Gap between list items.
  double laygap = 35;
  // List width.
  double listW = 100;
  // List height.
  double listH = 150;

  std::string qualifiedClassName() const override { return kClassName; }
  std::vector<SkinField> fields() override {
    return {{"laygap", &laygap}, {"listW", &listW}, {"listH", &listH}};
  }
};

}  // namespace skin
