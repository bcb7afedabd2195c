#pragma once
// LaunchOptions: the program's command line. The switches of the test and
// tool interface are read here; every other argument is kept, in order, in
// `others` for the lab's own command line handling.

#include <string>
#include <vector>

namespace platform::display {

struct LaunchOptions {
  std::string appDir;                     // --app-dir DIR (empty: app/ beside the program)
  std::string storage;                    // --storage DIR
  std::vector<std::string> settings;      // --set KEY=VALUE, repeatable
  int frames = -1;                        // --frames N: exit after N frames (-1: run until closed)
  double frameMs = 0;                     // --frame-ms MS: deterministic frames of MS each (0: real time)
  std::string screenshot;                 // --screenshot FILE: PNG of the stage before exiting
  int windowWidth = 0, windowHeight = 0;  // --window WxH
  bool automation = false;                // -t
  int automationPort = 61111;             // --automation-port P (0: any free port)
  std::string automationFile;             // --automation-file FILE
  bool version = false;                   // --version
  bool help = false;                      // --help
  std::vector<std::string> others;
  std::vector<std::string> errors;  // switches given wrongly

  static LaunchOptions parse(int argc, const char* const* argv);
  // One line per switch read here, for --help.
  static std::vector<std::string> usageLines();
};

}  // namespace platform::display
