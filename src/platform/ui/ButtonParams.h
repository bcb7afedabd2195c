#pragma once
// ButtonParams: the skin of a Button or ToggleButton. Skins and icons come
// per state; a state without its own falls back to the default one (and a
// selected state to the default selected one, then to the unselected
// state's). The label draws in `textFormat` when one is given (shared and
// live), else in a format made for each button from font, size and colour.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Skins.h"
#include "platform/ui/TextFormat.h"
#include "platform/ui/TextRenderer.h"

namespace platform::ui {

struct ButtonParams {
  enum class IconPosition { Top, Right, Bottom, Left, Manual };
  enum class Align { Start, Center, End };

  // Backgrounds, stretched to the button's size. The default is a plain
  // slate rectangle that darkens when pressed.
  Skins::Factory defaultSkin = Skins::quad(160, 60, 0x3E5C76);
  Skins::Factory upSkin, hoverSkin, disabledSkin;
  Skins::Factory downSkin = Skins::quad(160, 60, 0x2E4A62);
  Skins::Factory defaultSelectedSkin, selectedUpSkin, selectedDownSkin, selectedHoverSkin,
      selectedDisabledSkin;
  // Icons, shown at their own size beside the label.
  Skins::Factory defaultIcon, upIcon, downIcon, hoverIcon, disabledIcon;
  Skins::Factory defaultSelectedIcon, selectedUpIcon, selectedDownIcon, selectedHoverIcon,
      selectedDisabledIcon;

  std::shared_ptr<TextFormat> textFormat;
  std::string font = "Verdana";
  double size = 25;
  std::uint32_t color = 0xFFFFFF;
  // Empty: the program's default text renderer.
  TextRenderer::Factory labelFactory;

  IconPosition iconPosition = IconPosition::Left;
  // Between icon and label.
  double gap = 10;
  double paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  // Where icon and label sit inside the padding.
  Align horizontalAlign = Align::Center, verticalAlign = Align::Center;
  // Moves the label (and the icon) from where the layout puts them; with
  // IconPosition::Manual the icon stands at (paddingLeft + iconOffsetX,
  // paddingTop + iconOffsetY) and the label is placed as if alone.
  double labelOffsetX = 0, labelOffsetY = 0, iconOffsetX = 0, iconOffsetY = 0;
  // The whole button drawn at this scale, about its centre, while pressed.
  double scaleWhenDown = 1;

  std::shared_ptr<TextFormat> makeFormat() const {
    return textFormat ? textFormat : TextFormat::create(font, size, color);
  }
};

}  // namespace platform::ui
