#pragma once
// CharRestrict: which characters a text input accepts, written as a pattern
// of characters and ranges: "0-9." takes digits and the point; a "^" turns
// what follows into refused characters ("^ " takes all but the blank;
// "A-Z^Q" takes capitals but Q); a backslash takes the next character as it
// stands ("\\-", "\\^", "\\\\"). An empty pattern takes everything.

#include <string>
#include <vector>

namespace platform::ui {

class CharRestrict {
 public:
  CharRestrict() = default;
  explicit CharRestrict(const std::string& pattern);

  const std::string& pattern() const { return pattern_; }
  bool allows(char32_t c) const;
  // The characters of UTF-8 `text` that are allowed, in order.
  std::string filter(const std::string& text) const;

 private:
  struct Range {
    char32_t first, last;
    bool refuse;
  };
  std::string pattern_;
  std::vector<Range> ranges_;
  bool startsRefusing_ = false;
};

}  // namespace platform::ui
