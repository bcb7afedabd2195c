#pragma once
// ToggleSwitchParams: the skin of a ToggleSwitch. The thumb and the tracks
// are buttons dressed by their own ButtonParams. With one track (the
// default) the on track spans the whole switch; with hasOffTrack the on
// track runs from the left edge to the thumb's centre and the off track
// from there to the right edge.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ButtonParams.h"
#include "platform/ui/TextFormat.h"

namespace platform::ui {

struct ToggleSwitchParams {
  static ButtonParams defaultThumb() {
    ButtonParams p;
    p.defaultSkin = Skins::quad(50, 50, 0xF4F7FA);
    p.downSkin = Skins::quad(50, 50, 0xD0D8E0);
    return p;
  }
  static ButtonParams defaultTrack(std::uint32_t rgb) {
    ButtonParams p;
    p.defaultSkin = Skins::quad(110, 50, rgb);
    p.downSkin = {};
    return p;
  }

  ButtonParams thumb = defaultThumb();
  ButtonParams onTrack = defaultTrack(0x3FA7A3);
  bool hasOffTrack = false;
  ButtonParams offTrack = defaultTrack(0x2E4A62);

  // The texts beside the thumb: on to its left, off to its right.
  bool showLabels = true;
  std::string onText = "ON", offText = "OFF";
  std::shared_ptr<TextFormat> onTextFormat, offTextFormat;  // null: Verdana 20, white
  // Room kept free at the ends of the thumb's travel.
  double paddingLeft = 0, paddingRight = 0;
  // Seconds the thumb takes to slide after a touch.
  double toggleDuration = 0.15;
  // A touch that moves this far (units) drags the thumb instead of tapping.
  double dragThreshold = 8;
};

}  // namespace platform::ui
