#pragma once
// ILongBoard: what other apparatus use of a long board (LongBoard and the
// boards derived from it). The rubber band's hook rests on a board and the
// spring scale lines up with one: both only ask whether an item is a board.
// The horizontal ticker timer docks on a board dropped over it; the board
// then turns the timer with itself and calls its changeXY() every frame.
//
// Board coordinates: y down, the top surface at y -3, units; other points
// are global (stage units).

#include <memory>
#include <optional>

#include "mech/base/IHTickerTimer.h"
#include "platform/display/Point.h"

namespace platform::phys {
class Body;
}

namespace mech {

class ILongBoard {
 public:
  virtual ~ILongBoard() = default;
  // The board's body; null before the board is built.
  virtual std::shared_ptr<platform::phys::Body> boardBody() const = 0;
  // The ends of the top surface line along the board (board x): a timer
  // docks only between them.
  virtual double surfaceLeft() const = 0;
  virtual double surfaceRight() const = 0;
  // The global position of board point (num, -50), on the line a timer docks on.
  virtual platform::display::Point weldPoint(double num) const = 0;
  // Where every timer docks on this board (board coordinates); none: where
  // it was dropped, on weldPoint's line.
  virtual std::optional<platform::display::Point> fixedTickerPoint() const = 0;

  // A timer is docked.
  virtual bool tickerDocked() const = 0;
  // Docks `timer` at `at` (board coordinates).
  virtual void dockTicker(const std::shared_ptr<IHTickerTimer>& timer, platform::display::Point at) = 0;
  // Where the timer docked last stands, global; none before a timer docked.
  virtual std::optional<platform::display::Point> tickerPoint() const = 0;
  // Lets the board be dragged again, as at the end of a touch on its timer.
  virtual void allowDragAgain() = 0;
  // Forgets the docked timer, and lets the board be dragged again.
  virtual void undockTicker() = 0;
};

}  // namespace mech
