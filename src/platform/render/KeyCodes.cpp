/*
 * Maps SDL keycodes, and key names that SDL can look up, to two separate numbers: a key code and
 * the ASCII character typed. The two lookups by name only find the keycode and hand it to the
 * function that takes keycodes, so a named key and a pressed key give equal results. Nothing is
 * stored between calls, and 0 means no answer.
 */
#include "platform/render/KeyCodes.h"

#include <SDL.h>

namespace platform::render {

int KeyCodes::fromSdl(int key) {
  // SDL numbers letter keys by their lower-case character, so 'd' (100) becomes 68.
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= '0' && key <= '9') return key;
  if (key >= SDLK_F1 && key <= SDLK_F12) return kF1 + (key - SDLK_F1);
  // SDL places keypad 0 after keypad 9, so it cannot join this range and has its own case below:
  // keypad 5 gives 101, keypad 0 gives 96.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_SPACE:
      return kSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kEnter;
    case SDLK_BACKSPACE:
      return kBackspace;
    case SDLK_TAB:
      return kTab;
    case SDLK_ESCAPE:
      return kEscape;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kAlt;
    case SDLK_PAGEUP:
      return kPageUp;
    case SDLK_PAGEDOWN:
      return kPageDown;
    case SDLK_END:
      return kEnd;
    case SDLK_HOME:
      return kHome;
    case SDLK_LEFT:
      return kLeft;
    case SDLK_UP:
      return kUp;
    case SDLK_RIGHT:
      return kRight;
    case SDLK_DOWN:
      return kDown;
    case SDLK_INSERT:
      return kInsert;
    case SDLK_DELETE:
      return kDelete;
    case SDLK_KP_0:
      return 96;
    case SDLK_AC_BACK:
      return kBack;
    case SDLK_SEMICOLON:
      return 186;
    case SDLK_EQUALS:
      return 187;
    case SDLK_COMMA:
      return 188;
    case SDLK_MINUS:
      return 189;
    case SDLK_PERIOD:
      return 190;
    case SDLK_SLASH:
      return 191;
    case SDLK_BACKQUOTE:
      return 192;
    case SDLK_LEFTBRACKET:
      return 219;
    case SDLK_BACKSLASH:
      return 220;
    case SDLK_RIGHTBRACKET:
      return 221;
    case SDLK_QUOTE:
      return 222;
    default:
      return 0;
  }
}

int KeyCodes::fromName(const std::string& name) {
  SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  return key == SDLK_UNKNOWN ? 0 : fromSdl(key);
}

int KeyCodes::charCodeOfName(const std::string& name, bool shift) {
  SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  return key == SDLK_UNKNOWN ? 0 : charCode(key, shift);
}

int KeyCodes::charCode(int key, bool shift) {
  if (key >= 'a' && key <= 'z') return shift ? key - 'a' + 'A' : key;
  // In this range the SDL keycode is the character itself. Shift affects only the letters handled
  // above.
  if (key >= 32 && key < 127) return key;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_DELETE:
      return 127;
    default:
      return 0;
  }
}

}  // namespace platform::render
