#pragma once
// Utf8: the few UTF-8 helpers text editing needs: code points and the byte
// offsets of character positions. Malformed bytes count as one character each.

#include <cstddef>
#include <string>
#include <vector>

namespace platform::ui::utf8 {

// The code points of `s`.
std::u32string decode(const std::string& s);
std::string encode(const std::u32string& s);
std::string encode(char32_t c);
// Number of characters.
inline std::size_t length(const std::string& s) { return decode(s).size(); }

}  // namespace platform::ui::utf8
