#pragma once
// PhysicsInitViewCommand: the view set-up step of start-up. It takes the GPU
// root from the notification's body, reads the skin configuration, registers
// the fonts and the controls' default text renderer, and registers the
// shell's mediators, the root's first (which creates the bench screen).

#include "platform/mvc/Command.h"

namespace physics {

class PhysicsInitViewCommand : public platform::mvc::SimpleCommand {
 public:
  // The bitmap font every control draws its text with.
  static constexpr const char* SYSTEM_FONT = "SYSTEM_FONT";
  // The built-in page of SYSTEM_FONT (an EmbeddedAssets key), decoded ahead
  // from the program's start (PictureAhead).
  static constexpr const char* SYSTEM_FONT_PAGE = "fonts/SystemFont_0.png";
  // The name the note font is known by (drawn with the bundled TrueType font).
  static constexpr const char* NOTE_FONT = "NoteFont";
  // The default text size of a control's text (units).
  static constexpr double kDefaultTextSize = 24;
  // The stretchable centre of "callout_body" (x, y, width, height) and how
  // far each callout arrow reaches into the bubble (a negative gap).
  static constexpr double kCalloutGrid[4] = {20, 20, 86, 86};
  static constexpr double kCalloutArrowGap = -4;

  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
