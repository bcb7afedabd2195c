#pragma once
// EyeDataVO: one switch of the eye menu.

#include <string>

namespace physics {

struct EyeDataVO {
  EyeDataVO(std::string label, std::string broadCastString)
      : label(std::move(label)), broadCastString(std::move(broadCastString)) {}
  // The text beside the switch, already looked up.
  std::string label;
  // The notification the switch sends with its new state (true or false).
  std::string broadCastString;
};

}  // namespace physics
