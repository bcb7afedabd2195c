#pragma once
// CommandLine: the program's switches for tests and tools ("--storage DIR",
// "--app-dir DIR", "--set KEY=VALUE" ...), taken off the command line;
// every other argument, the lab's own switches ("-p FILE", "-af", "-r",
// "-d", "-t", "-h") included, stays in `invocation` in its order, for the
// start invocation.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::runtime {

struct CommandLine {
  std::string appDir;                         // --app-dir DIR
  std::string storage;                        // --storage DIR
  std::vector<std::string> settings;          // --set KEY=VALUE, in order
  std::optional<int> automationPort;          // --automation-port P (0: any free port)
  std::string automationFile;                 // --automation-file FILE
  std::optional<double> frameMs;              // --frame-ms MS
  std::optional<int> frames;                  // --frames N
  std::string screenshot;                     // --screenshot FILE
  std::optional<std::pair<int, int>> window;  // --window WxH
  bool version = false;                       // --version
  std::vector<std::string> invocation;
  // One line per switch that lacked its value or had a bad one.
  std::vector<std::string> errors;

  // argv[0] is the program and is left out.
  static CommandLine parse(int argc, const char* const* argv);
  static CommandLine parse(const std::vector<std::string>& arguments);
};

}  // namespace platform::runtime
