/*
 * Subscribes a static reader to the runtime's invocations and turns each delivered argument list
 * into notifications and log lines. File openings go out while the list is being walked, whereas
 * the folder test gathers its path, count and delay first and is sent once at the end. The usage
 * text and the check for unknown switches are separate helpers that keep no state.
 */
#include "physics/command/ListenCommunicateCommand.h"

#include <charconv>
#include <memory>

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/vo/AutomatedTestingVO.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/Invocation.h"
#include "platform/runtime/SystemInfo.h"
#include "platform/runtime/automation/AutomationServer.h"

namespace physics {

namespace {

// A whole number, or 0 for text that is none (so the switch's default).
int wholeNumber(const std::string& text) {
  // The parse must consume the whole text: "12" gives 12, but "12x" stops early, and "" or a
  // number too large for int reports an error, so these give 0. A minus sign is accepted: "-5"
  // gives -5.
  int n = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, n);
  return ec == std::errc() && p == end ? n : 0;
}

}  // namespace

// The handler is a static method, so the subscription does not depend on this command object
// staying alive.
void ListenCommunicateCommand::execute(const platform::mvc::Notification&) {
  platform::runtime::Invocation::instance().subscribe(&ListenCommunicateCommand::readArguments);
}

std::vector<std::string> ListenCommunicateCommand::usageLines() {
  const std::pair<const char*, const char*> lines[] = {
      {"-p", "The file path which will be openning."},
      {"-af", "The automated testing folder which contains QX files you want to test."},
      {"-r", "Repeat count for automated testing."},
      {"-t", "Opens the test automation mode (test tools connect on the loopback port)."},
      {"-d", "The duration of test file one by one."},
  };
  std::vector<std::string> out{"usage:"};
  for (auto& [flag, text] : lines) {
    std::string line = flag;
    // Padding to 30 columns lines the texts up: "-p" gets 28 spaces, "-af" gets 27.
    line.resize(PARAM_MAX_LENGTH, ' ');
    out.push_back(line + text);
  }
  return out;
}

std::string ListenCommunicateCommand::unknownSwitch(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "-p" || a == "-af" || a == "-r" || a == "-d") {
      // Without this skip, a file named "-x" after "-p" would be reported as an unknown switch.
      ++i;  // its value, whatever it looks like
    } else if (a.size() > 1 && a[0] == '-' && a != "-t" && a != "-h" && a != "--smoke") {
      return a;
    }
  }
  return {};
}

void ListenCommunicateCommand::readArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return;
  auto& facade = platform::mvc::Facade::current();
  std::string testPath;
  bool test = false;
  int repeat = 0;
  int delay = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (a == "-p" || a == "-af" || a == "-r" || a == "-d") {
      // A switch as the last argument has no value: there is nothing to open.
      if (!hasValue) break;
      // The value is taken unseen and the index moves past it: in "-p -t" the "-t" is the file to
      // open, not a switch.
      const std::string& value = arguments[++i];
      if (a == "-p") {
        facade.sendNotification(AppStr::OPEN_EXPERIMENT_DATA, value);
      } else if (a == "-af") {
        testPath = value;
        test = true;
      } else if (a == "-r") {
        repeat = wholeNumber(value);
      } else {
        delay = wholeNumber(value);
      }
    } else if (a == "-t") {
      auto& server = platform::runtime::automation::AutomationServer::instance();
      if (server.listening())
        Printer::print("test automation mode: test tools are served on the loopback port " +
                       std::to_string(server.port()));
      else
        Printer::print("test automation mode: the automation server is not running");
    } else if (a == "-h") {
      if (platform::runtime::SystemInfo::isDebugger())
        for (const auto& line : usageLines()) Printer::print(line);
    }
  }
  // Waiting until the walk is over lets "-r" and "-d" count even when they follow "-af": "-af
  // tests -r 2 -d 500" sends the path "tests" with 2 and 500. Without "-af" both are read but have
  // no effect.
  if (test)
    facade.sendNotification(AppStr::AUTOMATED_TESTING_COMMAND,
                            std::make_shared<AutomatedTestingVO>(testPath, repeat, delay));
}

}  // namespace physics
