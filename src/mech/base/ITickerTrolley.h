#pragma once
// ITickerTrolley: what the horizontal ticker timer uses of a trolley (QxCar)
// that may take its paper tape. When the tape's end comes out of the timer,
// the timer asks the trolleys on the bench, bottom to top, until one couples it.

namespace mech {

class ITickerTrolley {
 public:
  virtual ~ITickerTrolley() = default;
  // Couples a trolley not coupled yet to the first timer that is off and
  // whose tape end lies on the trolley's picture; true when it did.
  virtual bool checkHitTickerPaper() = 0;
};

}  // namespace mech
