#pragma once
// InputEvent: one event of the window system, in our own terms, so that the
// display tree needs no SDL. Positions are in window points (the size the
// window reports, before hi-DPI scaling); the display tree maps them to the
// stage.

#include <cstdint>
#include <string>

namespace platform::render {

struct InputEvent {
  enum class Type {
    Quit,         // the user closed the window
    Resized,      // width × height: the window's new size in points
    FocusGained,  // the window became the active one
    FocusLost,
    Exposed,  // the window's picture must be shown again (uncovered, shown, restored)
    MouseDown,  // x, y, button (1 left, 2 middle, 3 right), clicks
    MouseUp,
    MouseMove,   // x, y, buttons held (bit 0 left)
    MouseWheel,  // x, y (pointer), wheelX, wheelY (steps; positive y away from the user)
    FingerDown,  // id, x, y
    FingerMove,
    FingerUp,
    KeyDown,  // keyCode, charCode, keyName, modifiers, repeat
    KeyUp,
    TextInput,    // text: committed text (UTF-8)
    TextEditing,  // text: the composition so far; editStart, editLength: its selection
  };
  // Modifier bits.
  static constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8;

  Type type = Type::Quit;
  double timestamp = 0;  // ms since the window system started
  float x = 0, y = 0;
  std::int64_t id = 0;
  int button = 0, clicks = 0, buttons = 0;
  float wheelX = 0, wheelY = 0;
  int keyCode = 0;      // see KeyCodes
  int charCode = 0;     // the character typed, 0 when none
  std::string keyName;  // the window system's name of the key ("Space", "F1", "D")
  int modifiers = 0;
  bool repeat = false;
  std::string text;
  int editStart = 0, editLength = 0;
  int width = 0, height = 0;
};

}  // namespace platform::render
