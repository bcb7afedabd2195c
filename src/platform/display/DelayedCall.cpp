/*
 * Adds up frame time and makes the call once the delay is reached; time beyond it is dropped, as a
 * repeat starts again from 0.
 */
#include "platform/display/DelayedCall.h"

#include <algorithm>

namespace platform::display {

void DelayedCall::advanceTime(double seconds) {
  if (complete_) return;
  if (owned_ && owner_.expired()) {
    complete_ = true;
    return;
  }
  current_ = std::min(delay_, current_ + seconds);
  if (current_ < delay_) return;
  if (repeatCount_ == 0 || repeatCount_ > 1) {
    if (repeatCount_ > 1) --repeatCount_;
    current_ = 0;
  } else {
    complete_ = true;
  }
  if (fn_) fn_();
}

}  // namespace platform::display
