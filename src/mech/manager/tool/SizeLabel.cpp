/*
 * Builds the white readout field and formats pixel lengths for it.
 */
#include "mech/manager/tool/SizeLabel.h"

#include <cstdio>

#include "mech/model/MechConst.h"

namespace mech {

std::shared_ptr<platform::display::TextField> SizeLabel::create(double width, double height) {
  auto label = platform::display::TextField::create(width, height);
  label->setFontName(kFont);
  label->setFontSize(kFontSize);
  label->setColor(0xFFFFFF);
  label->setTouchable(false);
  return label;
}

// Rounds to two decimals, so 100 px reads 33.33; a minus sign is kept, so pass an absolute length.
std::string SizeLabel::mm(double px) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", px / MechConst::SCALE_SPACE);
  return text;
}

}  // namespace mech
