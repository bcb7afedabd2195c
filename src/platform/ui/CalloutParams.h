#pragma once
// CalloutParams: the skin and behaviour of a Callout. The background is a
// skin stretched around the content (plus padding); each arrow skin points
// from its side to the origin, `gap` units from the background (negative:
// overlapping it). originGap is the room between the origin and the arrow's
// tip. By default a callout closes when a touch begins outside it, keeps
// its content undisposed when it closes, and follows its origin every frame.

#include "platform/ui/Skins.h"

namespace platform::ui {

struct CalloutParams {
  Skins::Factory backgroundSkin = Skins::quad(100, 100, 0x2E4A62);
  Skins::Factory topArrowSkin = Skins::quad(30, 16, 0x2E4A62);
  Skins::Factory rightArrowSkin = Skins::quad(16, 30, 0x2E4A62);
  Skins::Factory bottomArrowSkin = Skins::quad(30, 16, 0x2E4A62);
  Skins::Factory leftArrowSkin = Skins::quad(16, 30, 0x2E4A62);
  double topArrowGap = 0, rightArrowGap = 0, bottomArrowGap = 0, leftArrowGap = 0;
  double paddingTop = 20, paddingRight = 20, paddingBottom = 20, paddingLeft = 20;
  double originGap = 0;
  // Room kept free along the stage's edges.
  double stagePadding = 0;
  bool closeOnTouchBeganOutside = true;
  bool closeOnTouchEndedOutside = false;
  bool disposeContent = false;
  // False: placed once when shown, then left where it is.
  bool followsOrigin = true;
};

}  // namespace platform::ui
