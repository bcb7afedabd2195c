/*
 * Fills the eye menu by stacking switch rows over a background sized from the item count.
 */
#include "physics/view/EyeAlertView.h"

namespace physics {

std::shared_ptr<EyeAlertView> EyeAlertView::create() {
  return std::shared_ptr<EyeAlertView>(new EyeAlertView());
}

void EyeAlertView::setData(const std::vector<EyeDataVO>& items) {
  // Three items give 80 × 4 = 320 units of height, with rows at 50, 130 and 210.
  background_ = platform::display::Quad::create(300, 80.0 * double(items.size() + 1), 0x000000);
  background_->setAlpha(0);
  addChild(background_);
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto row = QXLabelToggleSwitch::create();
    row->setX(60);
    row->setY(80.0 * double(i) + 50);
    row->setText(items[i].label);
    row->broadCastString = items[i].broadCastString;
    addChild(row);
    rows_.push_back(row);
  }
}

}  // namespace physics
