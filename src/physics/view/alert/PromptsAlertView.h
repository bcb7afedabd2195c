#pragma once
// PromptsAlertView: the buttonless 350 × 350 prompt ("alert_bg"), with a
// text and, optionally, a face or the spinner above it.

#include "physics/view/alert/AlertViewAbstract.h"

namespace physics {

class PromptsAlertView : public AlertViewAbstract {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.alert::PromptsAlertView";
  PromptsAlertView() {
    type = "PromptsAlertView";
    alertBackgroundSkinBgString = "alert_bg";
    alertBackgroundSkinWidth = 350;
    alertBackgroundSkinHeight = 350;
  }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PromptsAlertView"; }

 protected:
  std::shared_ptr<BaseScale9Image> alertBackgroundTitleSkin() override { return nullptr; }
  std::shared_ptr<BaseButton> okButton() override { return nullptr; }
  std::shared_ptr<BaseButton> cancelButton() override { return nullptr; }
  void buttonTriggered(platform::display::Event&) override {}
};

}  // namespace physics
