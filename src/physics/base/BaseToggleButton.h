#pragma once
// BaseToggleButton: a toggle button with the caption of BaseButton (plain
// text in its own live format, "Verdana" 25 white). Skins are the caller's.

#include <memory>
#include <string>

#include "platform/ui/ToggleButton.h"

namespace physics {

class BaseToggleButton : public platform::ui::ToggleButton {
 public:
  static std::shared_ptr<BaseToggleButton> create();
  std::string className() const override { return "BaseToggleButton"; }

 protected:
  using ToggleButton::ToggleButton;
};

}  // namespace physics
