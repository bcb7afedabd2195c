#pragma once
// BaseButton: a button whose caption draws in plain text (never the
// program's default bitmap-font renderer) in its own live format, "Verdana"
// 25 white; a caller that changes textFormat() after construction restyles
// the caption at the next layout (popup title buttons use 28, the tool bar's
// clear button 30). Skins and icons are the caller's.

#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace physics {

class BaseButton : public platform::ui::Button {
 public:
  static std::shared_ptr<BaseButton> create();
  // The parameters every base button starts from: no skins, the plain-text
  // caption in its own format.
  static platform::ui::ButtonParams baseParams();
  std::string className() const override { return "BaseButton"; }

 protected:
  using Button::Button;
};

}  // namespace physics
