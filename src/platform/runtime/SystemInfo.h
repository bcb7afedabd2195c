#pragma once
// SystemInfo: what the program knows of the machine it runs on.

#include <string>

namespace platform::runtime {

class SystemInfo {
 public:
  // The platform id: the `os` setting ("linux" on Linux unless overridden;
  // tests set "android", "ISO", "windows", "mac" to run those branches).
  static std::string platformId();
  // The operating system's description text. On Linux it is "Linux" and the
  // kernel release (uname); when the `os` setting names another platform, a
  // description of that platform ("Windows 10", "Windows 8", "Mac OS X",
  // "iPhone OS", "Linux (Android)"), so that code reading the description
  // takes the same branch as code reading the id.
  static std::string osDescription();
  // A debugging build of the program: built without NDEBUG, unless a test
  // says otherwise.
  static bool isDebugger();
  static void setDebuggerForTests(bool debugger);
};

}  // namespace platform::runtime
