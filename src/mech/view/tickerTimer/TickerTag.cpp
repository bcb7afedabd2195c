/*
 * Shows a label made of a picture with a text field over it, standing on the origin, plus a line
 * drawn on demand. switchView sets fixed positions while lineHei shifts the current ones, so a
 * switchView after lineHei undoes the shift.
 */
#include "mech/view/tickerTimer/TickerTag.h"

#include "mech/view/HpaperTicker.h"
#include "physics/manager/RManager.h"

namespace mech {

std::shared_ptr<TickerTag> TickerTag::create() { return std::shared_ptr<TickerTag>(new TickerTag()); }

TickerTag::TickerTag() {
  stalk_ = platform::display::Canvas::create();
  addChild(stalk_);
  pic_ = physics::RManager::getInstance().getImage(HpaperTicker::kAtlas, "tag");
  pic_->setWidth(kWidth);
  pic_->setHeight(kHeight);
  pic_->setX(-kWidth / 2);
  pic_->setY(-kHeight);
  addChild(pic_);
  input_ = platform::display::TextField::create(70, 30);
  input_->setFontName("Arial");
  input_->setFontSize(18);
  input_->setColor(0x000000);
  input_->setX(-35);
  input_->setY(-kHeight + 5);
  addChild(input_);
}

void TickerTag::setLabel(const std::string& text) {
  input_->setText(text);
  input_->setTouchable(false);
}

void TickerTag::switchView() {
  // A picture with a negative scaleY extends upwards from its y, so y moves to kHeight to bring it
  // below the origin.
  pic_->setScaleY(-1);
  pic_->setY(kHeight);
  input_->setY(10);
}

void TickerTag::lineHei() {
  // The shift below is relative, so a second run would move picture and text another 50 away.
  if (isHeight) return;
  isHeight = true;
  stalk_->graphics().lineStyle(2, 0xFFFFFF);
  stalk_->graphics().moveTo(0, -20);
  stalk_->graphics().lineTo(0, 45);
  pic_->setY(pic_->y() - 50);
  input_->setY(input_->y() - 50);
}

}  // namespace mech
