/*
 * Builds a number row around one slider, which holds the value; the text on the right is only
 * derived from it. Dragging and the two buttons both act on the slider, and its change event leads
 * to onChange, which rewrites the text and then tells the parent. Filling from a record sets the
 * texts first, then the range, the step and the value, and finally writes the value text once
 * more.
 */
#include "mech/popup/ItemSlider.h"

#include <cmath>
#include <cstdio>

#include "mech/util/EventUtil.h"
#include "mech/popup/PopupRowLabel.h"
#include "physics/utils/SkinConfig.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"

namespace mech {

using platform::core::Value;

namespace {

// A text of `v` with `decimals` digits after the point ("10.00").
std::string fixed(double v, int decimals) {
  // The digits are held to 0 to 15, so an odd step cannot ask for a negative or very long
  // precision.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), v);
  std::string s = buf;
  // For example, -0.004 with two decimals prints as "-0.00" and becomes "0.00", while "-0.50"
  // holds a 5 and keeps its sign.
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    // A value rounded to zero shows without a sign.
    if (s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  }
  return s;
}

}  // namespace

// Construction and build are separate because build calls shared_from_this, which needs a
// shared_ptr that already owns the row.
std::shared_ptr<ItemSlider> ItemSlider::create() {
  auto row = std::shared_ptr<ItemSlider>(new ItemSlider());
  row->build();
  return row;
}

void ItemSlider::build() {
  setName("itemSlider");
  skin = std::dynamic_pointer_cast<skin::ItemSliderSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  // Reached when the skin has no entry under this name or the entry is of another type; the code
  // below reads the skin without checking it.
  if (!skin) skin = std::make_shared<skin::ItemSliderSkin>();
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(skin->laygap);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  setLayout(layout);

  labelLeft =
      PopupRowLabel::make(skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha, "right");
  labelRight =
      PopupRowLabel::make(skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha, "left");

  slider_ = QxSlider::create(
      PopupRowLabel::image(skin->sliderOn), PopupRowLabel::image(skin->sliderBg),
      QxSlider::pictureThumb(PopupRowLabel::texture(skin->thumbUp), PopupRowLabel::texture(skin->thumbDown)));
  slider_->setLiveDragging(true);
  // A starting step, which stays in force until a record brings its own.
  slider_->setStep(0.01);
  // The row owns the slider and the buttons, and they own these callbacks; a strong pointer here
  // would form a cycle and the row would never be freed.
  std::weak_ptr<ItemSlider> weak = std::static_pointer_cast<ItemSlider>(shared_from_this());
  slider_->addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onChange();
  });
  // The layout places the holder by its bounds: a point at its origin keeps
  // the slider `slider_y` lower than the holder's top.
  sliderHolder_ = platform::display::Sprite::create();
  sliderHolder_->addChild(PopupRowLabel::area(1, 1));
  slider_->setY(skin->slider_y);
  sliderHolder_->addChild(slider_);

  minus_ = makeButton(skin->jian);
  plus_ = makeButton(skin->jia);
  EventUtil::addClickTouchEvent(minus_, EventUtil::callback([weak](platform::display::TouchEvent&) {
                                  if (auto self = weak.lock()) self->stepDown();
                                }));
  EventUtil::addClickTouchEvent(plus_, EventUtil::callback([weak](platform::display::TouchEvent&) {
                                  if (auto self = weak.lock()) self->stepUp();
                                }));

  addChild(labelLeft);
  addChild(minus_);
  addChild(sliderHolder_);
  addChild(plus_);
  addChild(labelRight);
}

// Wraps a picture in a larger touch area. The picture itself takes no touches, so the area behind
// it receives them, also where the two overlap.
std::shared_ptr<platform::display::Sprite> ItemSlider::makeButton(const std::string& picture) {
  auto holder = platform::display::Sprite::create();
  holder->setName(picture);
  auto area = PopupRowLabel::area(kButtonAreaW, kButtonAreaH);
  area->setY(-5);
  holder->addChild(area);
  auto image = PopupRowLabel::image(picture);
  image->setX(15);
  image->setPivotY(skin->amPivotY);
  image->setTouchable(false);
  holder->addChild(image);
  return holder;
}

// The argument counts steps, not units: with a step of 0.01, 1.00 goes to 0.99. The text and the
// report follow from the slider's change event, so nothing is written here.
void ItemSlider::stepDown() { slider_->stepBy(-1); }

void ItemSlider::stepUp() { slider_->stepBy(1); }

void ItemSlider::writeValue(double step) {
  // The unit is appended as it is, so a space before it must come with the record: 10 with two
  // decimals and " N" reads "10.00 N".
  labelRight->setText(fixed(slider_->value(), platform::ui::Slider::decimalsOf(step)) + rightStr);
}

void ItemSlider::resetDecimalNum() { writeValue(slider_->step()); }

void ItemSlider::onChange() {
  // The text is brought up to date before the parent is looked for, so a row that is not yet in a
  // popup still shows the right value.
  resetDecimalNum();
  auto* p = parent();
  if (!p) return;
  Value data = Value::object();
  data["label"] = labelLeft->text();
  // The slider's own number is sent, not the rounded text.
  data["num"] = slider_->value();
  p->dispatchEventWith(platform::display::Event::CHANGE, false, platform::core::Body(data));
}

void ItemSlider::setData(const Value& record) {
  // Label and unit go before the slider, because a change the slider reports below runs onChange
  // at once, which reads both.
  labelLeft->setText(record["textLeft"].isNullish() ? "" : record["textLeft"].toString());
  rightStr = record["textRight"].isNullish() ? "" : record["textRight"].toString();
  const Value& s = record["slider"];
  // The range is set before the value, so the new value meets the new bounds.
  slider_->setMinimum(s["min"].toNumber());
  slider_->setMaximum(s["max"].toNumber());
  // The step goes first: the slider keeps its values to the step, so the
  // new value must meet the new step, not the last record's.
  if (s.has("step")) slider_->setStep(s["step"].toNumber());
  slider_->setValue(s["value"].toNumber());
  // Written even if the value stayed the same: the unit or the number of decimals may have changed
  // without any change event.
  writeValue(s.has("step") ? s["step"].toNumber() : slider_->step());
}

}  // namespace mech
