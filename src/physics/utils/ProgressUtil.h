#pragma once
// ProgressUtil: starts a native program (the runtime's application installer)
// with an argument vector, never through a shell.

#include <functional>
#include <string>
#include <vector>

namespace physics {

class ProgressUtil {
 public:
  // Starts `file` with `arguments`; each chunk of its standard output or
  // error goes to the matching callback as UTF-8 text, and `onExit` runs
  // when it ends. False when it did not start; a missing file is reported
  // as "file <path> does not exist!" on the debug output.
  static bool exec(const std::string& file, const std::vector<std::string>& arguments,
                   std::function<void(int exitCode)> onExit = {},
                   std::function<void(const std::string&)> onStdout = {},
                   std::function<void(const std::string&)> onStderr = {});
};

}  // namespace physics
