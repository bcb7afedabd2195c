#pragma once
// MechanicsSetStyle: the measures (units) and text look of the world
// settings panel and its rows.

#include <cstdint>
#include <memory>
#include <string>

#include "mech/popup/PopupRowLabel.h"

namespace mech {

struct MechanicsSetStyle {
  static constexpr double WIDTH = 530, HEIGHT = 650;  // the list area
  static constexpr double MARGIN = 30;                // inner margin, and the gap between rows
  static constexpr double FONT_SIZE = 30;
  static constexpr std::int32_t TEXT_COLOR = 0xFFFFFF;
  static constexpr std::int32_t LINK_COLOR = 0x8FD3FF;
  static constexpr double UNDERLINE = 2;
  static constexpr const char* FONT = "微软雅黑";

  static std::shared_ptr<platform::ui::Label> label(const std::string& align,
                                                    std::int32_t color = TEXT_COLOR) {
    return PopupRowLabel::make(FONT, FONT_SIZE, color, 1, align);
  }
};

}  // namespace mech
