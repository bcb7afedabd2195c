/*
 * Composes the tag from a stalk, a picture and a text input, stacked in that order from back to
 * front around the origin, which is the marked point. The other methods lock the input or shift
 * these children.
 */
#include "mech/apparatus/tickerTimer/TickerTag.h"

#include "mech/apparatus/tickerTimer/HpaperTicker.h"
#include "physics/manager/RManager.h"
#include "platform/ui/Skins.h"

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
  platform::ui::TextInputParams p;
  p.backgroundSkin = platform::ui::Skins::quad(kWidth - 6, 30, 0xFFFFFF, 0);
  p.font = "Arial";
  p.size = 18;
  p.color = 0x000000;
  p.align = "center";
  p.maxChars = 8;
  input_ = platform::ui::TextInput::create(p);
  input_->setSize(kWidth - 6, 30);
  input_->setX(-(kWidth - 6) / 2);
  input_->setY(-kHeight + 2);
  addChild(input_);
  // A tag made read-only by setLabel before it is added to the stage takes no focus.
  addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event& e) {
    if (e.target() == this && input_->isEditable()) input_->setFocus();
  });
}

void TickerTag::setLabel(const std::string& text) {
  input_->setEditable(false);
  input_->setTouchable(false);
  input_->clearFocus();
  input_->setText(text);
}

// The flipped picture extends upward from its y, so it moves down by its height to hang below the
// point.
void TickerTag::switchView() {
  pic_->setScaleY(-1);
  pic_->setY(kHeight);
  input_->setY(10);
}

// isHeight keeps a repeated call from adding another 50 units.
void TickerTag::lineHei() {
  if (isHeight) return;
  isHeight = true;
  stalk_->graphics().lineStyle(2, 0xFFFFFF);
  stalk_->graphics().moveTo(0, -20);
  stalk_->graphics().lineTo(0, 45);
  pic_->setY(pic_->y() - 50);
  input_->setY(input_->y() - 50);
}

}  // namespace mech
