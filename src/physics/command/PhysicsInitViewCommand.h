#pragma once
// PhysicsInitViewCommand: the view set-up step of start-up. On the phones it
// first registers the bridges' mediators (sharing, analytics). Then it takes
// the GPU root (the one the root put in PhysicsFacade::gpuMain before it
// sent "START_UP" with itself as the body), reads the skin configuration,
// registers the fonts and the controls' default text renderer, and registers
// the shell's mediators, the root's first (which creates the bench screen).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"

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

  // The mediators of the phones' bridges, by name, in the order they
  // register; they sit above the shell, so the program's root enters them
  // (before "START_UP"). Held in the Context.
  struct PhoneMediator {
    std::string name;
    std::function<std::shared_ptr<platform::mvc::Mediator>()> make;
  };
  static void setPhoneMediators(std::vector<PhoneMediator> mediators);

  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
