#pragma once
// ILog: a log sink of the shell. A line is made of parts, each already text.

#include <string>
#include <vector>

namespace physics {

class ILog {
 public:
  virtual ~ILog() = default;
  virtual void print(const std::vector<std::string>& parts) = 0;
  virtual void errorPrint(const std::vector<std::string>& parts) = 0;
  virtual void clear() = 0;
};

}  // namespace physics
