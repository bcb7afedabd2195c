#pragma once
// KeyCodes: the key numbering the lab uses (letters as ASCII upper case,
// digits as ASCII, Space 32, arrows 37-40, F1-F12 112-123, the Android back
// key 0x1000016, ...) made from the window system's keys and key names.

#include <string>

namespace platform::render {

class KeyCodes {
 public:
  static constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18,
                       kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
                       kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46, kF1 = 112,
                       kF12 = 123, kBack = 0x1000016;

  // The code of an SDL key (SDL_Keycode); 0 for keys without one.
  static int fromSdl(int sdlKey);
  // The code of a key named as the window system names it ("Space", "F1",
  // "D", "AC Back"); 0 for an unknown name.
  static int fromName(const std::string& name);
  // The character the key types (ASCII), 0 when it types none.
  static int charCode(int sdlKey, bool shift);
  static int charCodeOfName(const std::string& name, bool shift);
};

}  // namespace platform::render
