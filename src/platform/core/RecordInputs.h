#pragma once
// RecordInputs: a bit-exact print of the state a record is built from, so a
// record built earlier can be handed out again while everything it was built
// from reads the same. Numbers are kept by their bits (NaN, -0 and 0 each
// stay apart), texts by their length and characters; a list is added as its
// length, then its items, so that two lists never run into each other.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

class RecordInputs {
 public:
  // Empties the print; the memory is kept for the next one.
  void clear() {
    words_.clear();
    text_.clear();
  }
  void addNumber(double d) { words_.push_back(std::bit_cast<std::uint64_t>(d)); }
  // Whole numbers, flags, counts and which of several forms a part takes.
  void addWhole(std::int64_t i) { words_.push_back(std::uint64_t(i)); }
  void addText(std::string_view s) {
    addWhole(std::int64_t(s.size()));
    text_.append(s);
  }
  bool operator==(const RecordInputs&) const = default;

 private:
  std::vector<std::uint64_t> words_;
  std::string text_;
};

}  // namespace platform::core
