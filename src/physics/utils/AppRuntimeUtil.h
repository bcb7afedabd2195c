#pragma once
// AppRuntimeUtil: where the runtime (whose application installer takes the
// update packages) is installed on this machine.

#include <string>

namespace physics {

class AppRuntimeUtil {
 public:
  // The runtime's own folder under an install folder.
  static constexpr const char* RUNTIME_FOLDER = "Labbench Runtime";
  // The version folder inside the runtime's folder.
  static constexpr const char* VERSION_FOLDER = "Versions/1.0";
  // The installer inside the version folder (".exe" added on Windows).
  static constexpr const char* INSTALLER = "Labbench Application Installer";

  // The folder under which the runtime is installed, or "" when none:
  // on a Mac "/Library/Frameworks"; on Windows the first of the two common
  // program-files folders and the application folder that holds the
  // runtime's folder with its version folder. The `runtimeDir` setting,
  // when set, is the only folder looked at (tests, unusual installs).
  static std::string getRuntimeDir();
  // The installer's path under getRuntimeDir(), or "" when there is none.
  static std::string installerPath();
};

}  // namespace physics
