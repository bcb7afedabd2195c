#include "platform/ui/CharRestrict.h"

#include "platform/ui/Utf8.h"

namespace platform::ui {

CharRestrict::CharRestrict(const std::string& pattern) : pattern_(pattern) {
  std::u32string p = utf8::decode(pattern);
  bool refuse = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    char32_t c = p[i];
    if (c == U'^') {
      if (i == 0) startsRefusing_ = true;
      refuse = !refuse;
      continue;
    }
    if (c == U'\\' && i + 1 < p.size()) c = p[++i];
    char32_t last = c;
    // A range "a-z"; a "-" at either end is itself.
    if (i + 2 < p.size() && p[i + 1] == U'-') {
      last = p[i + 2];
      if (last == U'\\' && i + 3 < p.size()) {
        last = p[i + 3];
        ++i;
      }
      i += 2;
    }
    if (last < c) std::swap(last, c);
    ranges_.push_back({c, last, refuse});
  }
}

bool CharRestrict::allows(char32_t c) const {
  if (pattern_.empty()) return true;
  // Later parts of the pattern override earlier ones; a pattern that begins
  // by refusing takes everything it does not name.
  bool allowed = startsRefusing_;
  for (const auto& r : ranges_)
    if (c >= r.first && c <= r.last) allowed = !r.refuse;
  return allowed;
}

std::string CharRestrict::filter(const std::string& text) const {
  if (pattern_.empty()) return text;
  std::u32string out;
  for (char32_t c : utf8::decode(text))
    if (allows(c)) out.push_back(c);
  return utf8::encode(out);
}

}  // namespace platform::ui
