#pragma once
// Log: the player's debug trace, one line each, into the program's log.

#include <string_view>

namespace tavra {

class Log {
 public:
  // `type` has no effect.
  static void debug(std::string_view str, int type = 0);
};

}  // namespace tavra
