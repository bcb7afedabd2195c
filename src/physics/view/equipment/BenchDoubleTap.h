#pragma once
// BenchDoubleTap: the bench's double tap. Every touch that begins on the
// bench is aimed at the apparatus it meant: the shell its target lies in, or,
// when the target is no apparatus (a picture made untouchable lets the touch
// through to the bench's touch surface), the topmost shell with a visible
// part under the point. A touch whose target is one of the apparatus's own
// controls (a picture or widget with a touch handler of its own: buttons,
// knobs, handles, jaws; apparatus parts of a set-up and a part named
// IBenchApparatus::kCarrierName, which carries pictures and follows a drag,
// are no controls) aims at
// no apparatus. Two touches that begin less than
// EquipmentShell::kDoubleTapMs apart, both on a part of one apparatus that is
// no control, ask for its property panel; a touch anywhere else in between
// starts the count anew.

#include <memory>
#include <optional>

#include "physics/view/equipment/EquipmentShell.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"

namespace physics {

class BenchDoubleTap {
 public:
  using Point = platform::display::Point;

  struct Aim {
    std::shared_ptr<EquipmentShell> shell;  // null: no apparatus meant
    bool control = false;                   // the target is one of its controls
  };

  // What a touch that began on `target` at the stage point meant among the
  // shells of `container`.
  static Aim aim(const platform::display::DisplayObjectContainer& container,
                 const std::shared_ptr<platform::display::DisplayObject>& target, const Point& stagePoint);
  // Whether some visible part of the object (its own flags and its children's;
  // touchability does not count) lies under the stage point.
  static bool visiblePartUnder(platform::display::DisplayObject& object, const Point& stagePoint);

  // Notes a began touch at `nowMs`; answers the shell whose panel it asks
  // for, or null.
  std::shared_ptr<EquipmentShell> began(const Aim& aim, double nowMs);

 private:
  std::weak_ptr<EquipmentShell> last_;
  std::optional<double> lastMs_;
};

}  // namespace physics
