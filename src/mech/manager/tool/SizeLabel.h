#pragma once
// SizeLabel: the size readout of the drawing tools: one text field per tool,
// reused for every touch, that touches pass through; lengths in mm at 3 px
// per mm with two decimals.

#include <memory>
#include <string>

#include "platform/display/TextField.h"

namespace mech {

class SizeLabel {
 public:
  static constexpr const char* kFont = "微软雅黑";
  static constexpr double kFontSize = 25;
  static std::shared_ptr<platform::display::TextField> create(double width, double height);
  // px as mm with two decimals: 31.5 → "10.50".
  static std::string mm(double px);
};

}  // namespace mech
