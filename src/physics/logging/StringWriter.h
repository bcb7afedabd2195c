#pragma once
// StringWriter: the default log sink; keeps what it is given in memory.
// In "String" mode lines are appended to `output` with no separator; in
// "Array" mode they go into `outArray`, a new text begun whenever the current
// one has reached `wrapLength` characters.

#include <string>
#include <vector>

#include "physics/logging/ILog.h"

namespace physics {

class StringWriter final : public ILog {
 public:
  static constexpr const char* STRING = "String";
  static constexpr const char* ARRAY = "Array";

  explicit StringWriter(std::string outputMode = STRING, bool separateErrors = true);

  void print(const std::vector<std::string>& parts) override;
  void errorPrint(const std::vector<std::string>& parts) override;
  void clear() override;

  std::string output;
  std::string errorOutput;
  std::vector<std::string> outArray;
  unsigned wrapLength = 75000;

 private:
  static std::string joinComma(const std::vector<std::string>& parts);
  std::string mode_;
  bool separateErrors_;
  std::size_t current_ = 0;
};

}  // namespace physics
