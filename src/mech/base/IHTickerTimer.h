#pragma once
// IHTickerTimer: what the trolley and the long board use of the horizontal
// ticker timer, whose paper tape a trolley pulls and which docks on a board.
// The timer implements it; it is a display object on the bench and
// dispatches "ticker_power_change" (no data) on itself at every power toggle.
// Points are global (stage units), accelerations in units/s².

#include <optional>

#include "platform/display/Point.h"

namespace mech {

class IHTickerTimer {
 public:
  virtual ~IHTickerTimer() = default;
  // Switched on.
  virtual bool powerOpen() const = 0;
  // The right end of the inner tape; none while the inner tape is not shown.
  virtual std::optional<platform::display::Point> getPaperRightP() const = 0;
  // Slides the inner tape so that its right end lies at the point's x.
  virtual void changePaperXY(const platform::display::Point& global) = 0;
  // Hands over the acceleration the tape's dots are spaced by; the timer
  // keeps it only while its tape holds none.
  virtual void setPaperA(double a) = 0;
  // Docked on a board: follows the board's docking point.
  virtual void changeXY() = 0;
};

}  // namespace mech
