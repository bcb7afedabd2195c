#pragma once
// PendulumControls: the controls the pendulum apparatus share: a caption that
// shrinks to fit its box (English captions run longer than Chinese ones),
// the whole-number fields (digits only, at most 3, on an "inputBg" picture),
// the common nine-slice buttons with their two characters spread, and the
// reading of a field as a whole number.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"

#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace mech {

class PendulumControls {
 public:
  // A field's text as a whole number; anything else (empty text) reads 0.
  static int wholeNumber(const std::string& text);
  // A centred white caption at (x, y) in a box w × h, its size at most
  // `size`, smaller while the text is wider than the box.
  static std::shared_ptr<platform::display::TextField> caption(const std::string& text, double x, double y,
                                                               double w = 130, double h = 40,
                                                               const std::string& font = "Arial",
                                                               double size = 30, double spacing = 2);
  // A digits-only field, at most 3 characters, padding 20, white centred text
  // in `font` 30, on the picture `background` (may be null), 120 × 70 at (x, y).
  static std::shared_ptr<platform::ui::TextInput> field(
      const std::string& text, double x, double y,
      const std::shared_ptr<platform::display::Texture>& background, const std::string& font = "Arial");
  // The common button, label size 30; two characters are spread (offset
  // 10, letter spacing 20), a longer caption is not. 110 wide at (x, y).
  static std::shared_ptr<platform::ui::Button> button(const std::string& label, double x, double y);
  // The number under `key` of a record, clamped to [lo, hi]; none when the
  // key is absent or holds no finite number (an older or a hostile file).
  static std::optional<double> recordNumber(const platform::core::Value& record, const char* key, double lo,
                                            double hi);
};

}  // namespace mech
