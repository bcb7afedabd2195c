#pragma once
// ConfirmCallout: the one-button confirmation the tool bar's clear and new
// items show: a base button with a language text at size 30 in a 100 × 100
// callout pointing at the pressed tool-bar button. Pressing the button runs
// the action, then closes the callout; closing it otherwise does nothing.
// The callout disposes the button when it closes.

#include <functional>
#include <memory>
#include <string>

namespace platform::display {
class DisplayObject;
}
namespace platform::ui {
class Callout;
}

namespace physics {

class ConfirmCallout {
 public:
  static constexpr double kFontSize = 30;
  static constexpr double kSize = 100;
  // Null when the origin is on no stage.
  static std::shared_ptr<platform::ui::Callout> show(
      const std::string& languageKey, const std::shared_ptr<platform::display::DisplayObject>& origin,
      std::function<void()> onPress);
};

}  // namespace physics
