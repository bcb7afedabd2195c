#pragma once
// ShowPasswordToggleButton: the "show" switch beside a password field. Each
// press flips it and tells buttonTriggeredCallback whether the field's text
// is now to be shown in the clear (true) or masked again (false). It starts
// not selected, so the first press shows the text.

#include <functional>
#include <memory>

#include "physics/base/BaseSprite.h"
#include "physics/base/BaseToggleButton.h"

namespace physics {

class ShowPasswordToggleButton : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.component::ShowPasswordToggleButton";
  // Its width, which the field beside it gives up.
  static constexpr double kWidth = 100;

  static std::shared_ptr<ShowPasswordToggleButton> create() {
    return std::shared_ptr<ShowPasswordToggleButton>(new ShowPasswordToggleButton());
  }

  // Called after every press with the new selected state.
  std::function<void(bool)> buttonTriggeredCallback;
  // Width (kWidth) and the icon's height, in stage units.
  double ww = kWidth;
  double hh = 0;
  const std::shared_ptr<BaseToggleButton>& toggle() const { return toggle_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ShowPasswordToggleButton"; }

 protected:
  ShowPasswordToggleButton();

 private:
  std::shared_ptr<BaseToggleButton> toggle_;
};

}  // namespace physics
