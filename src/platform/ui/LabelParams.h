#pragma once
// LabelParams: the skin of a Label. A format given here is used as it
// stands (shared and live: changing it restyles every label made with it);
// without one each label makes its own from the defaults below.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextFormat.h"
#include "platform/ui/TextRenderer.h"

namespace platform::ui {

struct LabelParams {
  std::shared_ptr<TextFormat> textFormat;
  std::string font = "Verdana";
  double size = 25;
  std::uint32_t color = 0xFFFFFF;
  // Break lines at the label's explicit width.
  bool wordWrap = false;
  // Empty: the program's default text renderer.
  TextRenderer::Factory textRendererFactory;

  // The format a control made with these parameters draws with.
  std::shared_ptr<TextFormat> makeFormat() const {
    return textFormat ? textFormat : TextFormat::create(font, size, color);
  }
};

}  // namespace platform::ui
