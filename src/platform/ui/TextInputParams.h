#pragma once
// TextInputParams: the skin and rules of a TextInput. The background is
// stretched to the input's size (its own size when none is set); the text
// stands inside the padding. `restrict` is a CharRestrict pattern ("0-9.");
// maxChars 0 takes any number of characters.

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/ui/Skins.h"

namespace platform::ui {

struct TextInputParams {
  Skins::Factory backgroundSkin = Skins::quad(400, 60, 0xF4F7FA);
  Skins::Factory backgroundFocusedSkin, backgroundDisabledSkin;
  std::string font = "Verdana";
  double size = 30;
  std::uint32_t color = 0x2E4A62;
  // "left", "center" or "right".
  std::string align = "left";
  std::string prompt;
  std::uint32_t promptColor = 0x9A9A9A;
  double promptSize = NAN;  // NaN: the text's size
  std::string restrict;
  int maxChars = 0;
  // Several lines with word wrap, text from the top; Enter types a line break.
  bool multiline = false;
  bool displayAsPassword = false;
  bool isEditable = true;
  double paddingTop = 8, paddingRight = 12, paddingBottom = 8, paddingLeft = 12;
  std::uint32_t caretColor = 0x2E4A62;
  std::uint32_t selectionColor = 0xA8D8D6;
  double caretWidth = 2;
};

}  // namespace platform::ui
