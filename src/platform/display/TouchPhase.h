#pragma once
// The phases of a touch: a finger (or the pressed mouse) went down, moved,
// stayed while another touch changed, or went up; "hover" is the mouse
// moving without a button.

#include <optional>
#include <string>

namespace platform::display {

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

inline const char* toString(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Hover:
      return "hover";
  }
  return "";
}

inline std::optional<TouchPhase> touchPhaseFromString(const std::string& s) {
  for (TouchPhase p :
       {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Hover})
    if (s == toString(p)) return p;
  return std::nullopt;
}

}  // namespace platform::display
