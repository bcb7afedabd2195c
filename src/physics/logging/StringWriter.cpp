/*
 * Collects log text in memory, in one growing string or in a list of texts, as the mode given at
 * construction decides. Errors go to a text of their own or take the same path as ordinary lines.
 */
#include "physics/logging/StringWriter.h"

namespace physics {

StringWriter::StringWriter(std::string outputMode, bool separateErrors)
    : mode_(std::move(outputMode)), separateErrors_(separateErrors) {}

std::string StringWriter::joinComma(const std::vector<std::string>& parts) {
  std::string s;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) s += ',';
    s += parts[i];
  }
  return s;
}

void StringWriter::print(const std::vector<std::string>& parts) {
  if (parts.empty()) return;
  if (mode_ == ARRAY) {
    if (outArray.empty()) {
      outArray.emplace_back();
      current_ = 0;
    } else if (outArray[current_].size() >= wrapLength) {
      outArray.emplace_back();
      current_ = outArray.size() - 1;
    }
    // The length is checked before appending, so a text can pass wrapLength: at 74999 characters a
    // 50-character line still joins it, giving 75049, and the next call begins a new text.
    outArray[current_] += joinComma(parts);
    return;
  }
  output += joinComma(parts);
}

void StringWriter::errorPrint(const std::vector<std::string>& parts) {
  if (separateErrors_) {
    errorOutput += joinComma(parts) + "\r";
    return;
  }
  print(parts);
}

void StringWriter::clear() {
  output.clear();
  errorOutput.clear();
  outArray.clear();
  current_ = 0;
}

}  // namespace physics
