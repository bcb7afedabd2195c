#pragma once
// CheckedInt: a number from outside (a file, the automation port, a server)
// as an int, when it is one. Converting a double that is NaN, infinite or
// out of int's range is undefined behaviour in C++, so every such number is
// checked here first.

#include <cmath>
#include <optional>

namespace platform::core {

class CheckedInt {
 public:
  // The whole number `v` as an int; none when `v` is not finite, not whole,
  // or beyond int's range.
  static std::optional<int> whole(double v) {
    if (!fitsInt(v) || v != std::trunc(v)) return std::nullopt;
    return static_cast<int>(v);
  }
  // `v` without its fraction, as an int; none when not finite or out of range.
  static std::optional<int> truncated(double v) {
    if (!fitsInt(v)) return std::nullopt;
    return static_cast<int>(v);
  }
  // `v` without its fraction, held within [lo, hi] (of any integer type);
  // NaN gives `lo`.
  template <class T>
  static T clamped(double v, T lo, T hi) {
    if (!(v > static_cast<double>(lo))) return lo;
    if (!(v < static_cast<double>(hi))) return hi;
    return static_cast<T>(v);
  }

 private:
  // The open interval (INT_MIN - 1, INT_MAX + 1): truncation lands in range.
  static bool fitsInt(double v) { return std::isfinite(v) && v > -2147483649.0 && v < 2147483648.0; }
};

}  // namespace platform::core
