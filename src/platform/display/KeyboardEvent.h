#pragma once
// KeyboardEvent: a key pressed ("keyDown") or released ("keyUp") on the
// native stage. keyCode follows the lab's numbering (letters as ASCII upper
// case, Space 32, F1-F12 112-123, the Android back key 0x1000016); charCode
// is the character typed, 0 for none. A listener may prevent the platform's
// default action (the back key closes the program).

#include "platform/display/Event.h"

namespace platform::display {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, int keyCode, int charCode, bool shift, bool ctrl, bool alt)
      : Event(std::move(type)),
        keyCode_(keyCode),
        charCode_(charCode),
        shift_(shift),
        ctrl_(ctrl),
        alt_(alt) {}

  int keyCode() const { return keyCode_; }
  int charCode() const { return charCode_; }
  bool shiftKey() const { return shift_; }
  bool ctrlKey() const { return ctrl_; }
  bool altKey() const { return alt_; }
  void preventDefault() { prevented_ = true; }
  bool isDefaultPrevented() const { return prevented_; }

 private:
  int keyCode_, charCode_;
  bool shift_, ctrl_, alt_;
  bool prevented_ = false;
};

}  // namespace platform::display
