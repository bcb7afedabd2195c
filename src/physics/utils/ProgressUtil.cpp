/*
 * Checks that the program file exists, then hands it with its arguments and callbacks to the
 * runtime's process launcher.
 */
#include "physics/utils/ProgressUtil.h"

#include "physics/logging/Printer.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeServices.h"

namespace physics {

bool ProgressUtil::exec(const std::string& file, const std::vector<std::string>& arguments,
                        std::function<void(int)> onExit, std::function<void(const std::string&)> onStdout,
                        std::function<void(const std::string&)> onStderr) {
  // On this return no callback runs, so a caller waiting for onExit must check the result.
  if (file.empty() || !platform::runtime::Files::exists(file)) {
    Printer::print("file " + file + " does not exist!");
    return false;
  }
  // Keep the order exit, output, error: the last two share a type, so swapping them would still
  // compile.
  platform::runtime::NativeProcess::Handlers handlers{std::move(onExit), std::move(onStdout),
                                                      std::move(onStderr)};
  return platform::runtime::RuntimeServices::instance().processLauncher().exec(file, arguments,
                                                                               std::move(handlers));
}

}  // namespace physics
