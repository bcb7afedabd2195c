#pragma once
// SmallPopupViewAbstract: a popup with a small body, 750 × 530 units.

#include "physics/view/popup_view/PopupViewAbstract.h"

namespace physics {

class SmallPopupViewAbstract : public PopupViewAbstract {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::SmallPopupViewAbstract";
  static constexpr double kWidth = 750;
  static constexpr double kHeight = 530;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SmallPopupViewAbstract"; }

  // Use make<SmallPopupViewAbstract>() (or a subclass's): it builds the popup.
  SmallPopupViewAbstract() = default;

 protected:
  std::shared_ptr<BaseScale9Image> alertBackgroundSkin() override {
    alertBackgroundSkinWidth = kWidth;
    alertBackgroundSkinHeight = kHeight;
    return PopupViewAbstract::alertBackgroundSkin();
  }
};

}  // namespace physics
