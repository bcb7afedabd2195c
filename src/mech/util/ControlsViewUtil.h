#pragma once
// ControlsViewUtil: labels, text inputs and buttons of the UI controls with
// the system's defaults (letter spacing 2, centred text, the main atlas's
// "btnup"/"btndown" button skins). Each maker takes an optional edit of its
// parameters or format, applied over the defaults (the JSON-style
// "properties" of callers).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ButtonParams.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFormat.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputParams.h"
#include "platform/ui/TextRenderer.h"

namespace mech {

class ControlsViewUtil {
 public:
  using FormatEdit = std::function<void(platform::ui::TextFormat&)>;
  static constexpr const char* kFont = "Arial";

  // The format the makers share: font, size, colour, spacing 2, alignment.
  static std::shared_ptr<platform::ui::TextFormat> textFormat(const std::string& font, double size,
                                                              std::uint32_t color, const std::string& align);
  // A text-field renderer whose format is centred, then edited by `format`.
  static std::shared_ptr<platform::ui::TextRenderer> createITextRenderer(const std::string& font = kFont,
                                                                         unsigned size = 20,
                                                                         std::uint32_t color = 0xFFFFFF,
                                                                         const FormatEdit& format = nullptr);
  static std::shared_ptr<platform::ui::Label> createLabel(const std::string& font = kFont, unsigned size = 20,
                                                          std::uint32_t color = 0xFFFFFF,
                                                          const std::string& align = "center");
  // The properties edit runs first (skins, restriction, padding, length);
  // font, size, colour and alignment are the arguments.
  static std::shared_ptr<platform::ui::TextInput> createTextInput(
      const std::string& font = kFont, unsigned size = 14, std::uint32_t color = 0x000000,
      const std::string& align = "center",
      const std::function<void(platform::ui::TextInputParams&)>& properties = nullptr);
  // The label argument and the skins replace what `properties` set.
  static std::shared_ptr<platform::ui::Button> simpleButton(
      const std::string& label = "", int labelSize = 30,
      const std::function<void(platform::ui::ButtonParams&)>& properties = nullptr,
      const FormatEdit& format = nullptr);
  // A simple button whose label of at most two characters (a Chinese word)
  // is spread over it: moved by `offset` and `spacing` apart; a longer one
  // (a translation) is set plainly so that it fits.
  static std::shared_ptr<platform::ui::Button> spreadButton(const std::string& label, int labelSize, double offset,
                                                            double spacing);
};

}  // namespace mech
