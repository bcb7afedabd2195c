#pragma once
// Printer: the program's log. A message of several parts becomes one line,
// the parts joined with " - "; the line goes to the installed sink (when
// there is one) and always to the debug output (the platform log).

#include <memory>
#include <string>
#include <vector>

#include "physics/logging/ILog.h"
#include "platform/core/Value.h"

namespace physics {

class Printer {
 public:
  // Installs the sink (null: none).
  static void setLogger(std::shared_ptr<ILog> sink);
  static std::shared_ptr<ILog> logger();

  template <class... Parts>
  static void print(const Parts&... parts) {
    printParts({toText(parts)...});
  }
  static void printParts(const std::vector<std::string>& parts);
  static std::string join(const std::vector<std::string>& parts);

  static std::string toText(const std::string& s) { return s; }
  static std::string toText(const char* s) { return s ? s : "null"; }
  static std::string toText(const platform::core::Value& v) { return v.toString(); }
  static std::string toText(bool b) { return b ? "true" : "false"; }
  template <class T>
  static std::string toText(const T& n) requires std::is_arithmetic_v<T> {
    return platform::core::Value(n).toString();
  }
};

}  // namespace physics
