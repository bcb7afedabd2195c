/*
 * Reads the arguments in one pass from left to right into a LaunchOptions record. A switch that
 * takes a value consumes the next argument whatever it looks like, even one starting with dashes.
 * A bad or absent value adds a line to errors, leaves its field as it was and does not stop the
 * pass, so the caller can report all complaints together. The help text is a separate list, so a
 * new switch has to be entered in both parse and usageLines.
 */
#include "platform/display/LaunchOptions.h"

#include <cstdio>
#include <cstdlib>

namespace platform::display {

namespace {

bool toInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // The number must fill the whole string: "12x" stops at the x and fails. Empty text needs its
  // own test, because there strtol stops right at the terminator.
  if (s.empty() || *end != '\0') return false;
  out = int(v);
  return true;
}

bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0') return false;
  out = v;
  return true;
}

}  // namespace

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv) {
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own index, so the consumed value is not read again as a switch. When
    // nothing follows, it leaves `out` untouched.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        o.errors.push_back(a + " needs a value");
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Fresh for each argument: if it is still empty after value() fails, the numeric branches
    // below know not to store anything.
    std::string v;
    if (a == "--version") {
      o.version = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "-t") {
      o.automation = true;
      // Kept in others as well, so whoever handles those arguments still sees it.
      o.others.push_back(a);
    } else if (a == "--app-dir") {
      value(o.appDir);
    } else if (a == "--storage") {
      value(o.storage);
    } else if (a == "--set") {
      if (value(v)) o.settings.push_back(v);
    } else if (a == "--screenshot") {
      value(o.screenshot);
    } else if (a == "--automation-file") {
      value(o.automationFile);
    } else if (a == "--frames") {
      int n = 0;
      if (value(v) && (!toInt(v, n) || n < 0))
        o.errors.push_back("--frames " + v);
      else if (!v.empty())
        o.frames = n;
    } else if (a == "--frame-ms") {
      double ms = 0;
      // strtod also accepts "nan" and "inf". Written as !(ms > 0), the test rejects NaN, for which
      // every ordering comparison is false, and the upper bound rejects infinity.
      if (value(v) && (!toDouble(v, ms) || !(ms > 0) || !(ms < 1e6)))
        o.errors.push_back("--frame-ms " + v);
      else if (!v.empty())
        o.frameMs = ms;
    } else if (a == "--automation-port") {
      int port = 0;
      if (value(v) && (!toInt(v, port) || port < 0 || port > 65535))
        o.errors.push_back("--automation-port " + v);
      else if (!v.empty())
        o.automationPort = port;
    } else if (a == "--window") {
      if (!value(v)) continue;
      int w = 0, h = 0;
      char x = 0;
      // "800x600" yields three conversions: 800, 'x' and 600. "800x" yields two and "800*600" has
      // the wrong separator, so both are errors.
      if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0) {
        o.errors.push_back("--window " + v);
      } else {
        o.windowWidth = w;
        o.windowHeight = h;
      }
    } else {
      o.others.push_back(a);
    }
  }
  return o;
}

std::vector<std::string> LaunchOptions::usageLines() {
  return {
      "--app-dir DIR          the application folder (default: app/ beside the program)",
      "--storage DIR          the folder for saved experiments and settings",
      "--set KEY=VALUE        a setting for this run (repeatable), e.g. lang=en_US",
      "--window WxH           the window's size in points",
      "--frames N             exit after N frames",
      "--frame-ms MS          deterministic frames of MS each (tests)",
      "--screenshot FILE      write a PNG of the stage before exiting",
      "--automation-port P    the automation server's loopback port with -t (0: any free)",
      "--automation-file FILE where the automation server's port and token are written",
      "--version              print the version and exit",
      "--help                 print these lines and exit",
  };
}

}  // namespace platform::display
