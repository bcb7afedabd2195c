#pragma once
// AppExit: ends the program from code that has no way to the frame loop (the
// update check quits once the installer runs). The program's root installs
// the handler; without one, an exit request is only logged.

#include <functional>

namespace physics {

class AppExit {
 public:
  // The handler of the current context (null: none).
  static void setHandler(std::function<void()> handler);
  // Asks the program to end after the current frame.
  static void exit();
};

}  // namespace physics
