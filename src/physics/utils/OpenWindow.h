#pragma once
// OpenWindow: opens a web address in the system's default browser, outside
// the program; the program goes on running. Only http and https addresses
// are opened (anything else is refused and logged by the runtime).

#include <string>

namespace physics {

class OpenWindow {
 public:
  // True when the address was handed to the browser.
  static bool open(const std::string& url);
};

}  // namespace physics
