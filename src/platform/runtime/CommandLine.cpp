/*
 * Sorts the arguments in one pass into typed switches, the invocation list and error lines. A bad
 * or missing value does not stop the pass: it adds a line to errors and leaves the field as it
 * was, so the caller has to look at errors itself.
 */
#include "platform/runtime/CommandLine.h"

#include <charconv>

namespace platform::runtime {

namespace {
// Accepts the text only if the whole of it is a number in range: "12x", " 12", "+12" and an empty
// text all give none.
template <class T>
std::optional<T> number(const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takesValue = a == "--app-dir" || a == "--storage" || a == "--set" || a == "--automation-port" ||
                      a == "--automation-file" || a == "--frame-ms" || a == "--frames" ||
                      a == "--screenshot" || a == "--window";
    if (a == "--version") {
      c.version = true;
      continue;
    }
    if (!takesValue) {
      c.invocation.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) {
      c.errors.push_back(a + ": missing value");
      continue;
    }
    // The next argument is taken as the value whatever it looks like: "--storage --version" names
    // a folder "--version".
    const std::string& v = args[++i];
    auto bad = [&] { c.errors.push_back(a + ": bad value \"" + v + "\""); };
    if (a == "--app-dir") {
      c.appDir = v;
    } else if (a == "--storage") {
      c.storage = v;
    } else if (a == "--set") {
      // "KEY=" passes with an empty value, while "=x" has no key and fails. An empty text fails
      // the first test, so front() is not reached.
      if (v.find('=') == std::string::npos || v.front() == '=')
        bad();
      else
        c.settings.push_back(v);
    } else if (a == "--automation-port") {
      auto p = number<int>(v);
      if (p && *p >= 0 && *p <= 65535)
        c.automationPort = p;
      else
        bad();
    } else if (a == "--automation-file") {
      c.automationFile = v;
    } else if (a == "--frame-ms") {
      auto ms = number<double>(v);
      if (ms && *ms > 0)
        c.frameMs = ms;
      else
        bad();
    } else if (a == "--frames") {
      auto n = number<int>(v);
      if (n && *n >= 0)
        c.frames = n;
      else
        bad();
    } else if (a == "--screenshot") {
      c.screenshot = v;
    } else if (a == "--window") {
      // "800x600" splits at the first "x" into 800 and 600. "800x600x2" fails, because "600x2" is
      // not wholly a number.
      auto x = v.find('x');
      auto w = x == std::string::npos ? std::nullopt : number<int>(v.substr(0, x));
      auto h = x == std::string::npos ? std::nullopt : number<int>(v.substr(x + 1));
      if (w && h && *w > 0 && *h > 0)
        c.window = std::make_pair(*w, *h);
      else
        bad();
    }
  }
  return c;
}

}  // namespace platform::runtime
