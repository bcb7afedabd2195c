#pragma once
// OS: the platform id the lab branches on.
//   "ISO" (iPhone and iPad, so spelled), "windows8", "windows", "android",
//   "mac", and "linux" for a Linux desktop, which behaves as the other
//   desktops do (keyboard shortcuts, no back key, no mobile-only parts) except
//   that it runs no Windows update check.
// The id comes from the setting `os` when it is set (tests use it to run the
// other platforms' branches), else from the system's description.

#include <string>

namespace physics {

struct OS {
  static constexpr const char* IOS = "ISO";
  static constexpr const char* WINDOWS8 = "windows8";
  static constexpr const char* WINDOWS = "windows";
  static constexpr const char* ANDROID = "android";
  static constexpr const char* MAC = "mac";
  static constexpr const char* LINUX = "linux";

  // The id, found on first use and kept until OS::reset() or a Context
  // reset (empty when nothing matches).
  static const std::string& osType();
  // Substring tests in order, the first hit winning: "iPhone", "Windows 8",
  // "Windows", "Linux", "Mac".
  static std::string fromDescription(const std::string& description);
  // Windows, Windows 8, Mac and Linux.
  static bool isDesktop();
  static bool isMobile();
  // Forgets the id found (tests, after changing the setting).
  static void reset();
};

}  // namespace physics
