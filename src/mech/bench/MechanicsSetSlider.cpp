/*
 * Puts a slider between two step buttons and shows its value as text above. Dragging, the step
 * buttons and setGravity all act on the inner slider, whose change event leads to onChange, which
 * rewrites the text and then sends the notification. Values pass through snapped before they are
 * shown, compared or sent, so the text and the message agree.
 */
#include "mech/bench/MechanicsSetSlider.h"

#include <cmath>
#include <cstdio>

#include "mech/util/EventUtil.h"
#include "mech/bench/MechanicsSetStyle.h"
#include "mech/popup/QxSlider.h"
#include "physics/PhysicsFacade.h"
#include "platform/ui/Label.h"

namespace mech {

using platform::core::Value;

namespace {
// The pictures of "textureAtlas1".
constexpr const char* kFill = "set_hua_2";
constexpr const char* kTrack = "set_hua_1";
constexpr const char* kThumbUp = "set_off_up";
constexpr const char* kThumbDown = "set_off_down";
constexpr const char* kMinus = "jian";
constexpr const char* kPlus = "jia";
}  // namespace

std::shared_ptr<MechanicsSetSlider> MechanicsSetSlider::create(const std::string& leftStr,
                                                               const std::string& rightStr,
                                                               const Value& sliderData) {
  auto row = std::shared_ptr<MechanicsSetSlider>(new MechanicsSetSlider());
  row->build(leftStr, rightStr, sliderData);
  return row;
}

void MechanicsSetSlider::build(const std::string& leftStr, const std::string& rightStr, const Value& data) {
  setName("mechanicsSetSlider");
  unit_ = rightStr;
  left_ = MechanicsSetStyle::label("left");
  left_->setText(leftStr);
  addChild(left_);
  right_ = MechanicsSetStyle::label("right");
  addChild(right_);

  slider_ = QxSlider::create(
      PopupRowLabel::image(kFill), PopupRowLabel::image(kTrack),
      QxSlider::pictureThumb(PopupRowLabel::texture(kThumbUp), PopupRowLabel::texture(kThumbDown)));
  // The change listener is added further down, so setting the range, step and first value here
  // sends nothing.
  slider_->setLiveDragging(true);
  slider_->setMinimum(data["min"].toNumber());
  slider_->setMaximum(data["max"].toNumber());
  slider_->setStep(data.has("step") ? data["step"].toNumber() : 0.1);
  slider_->setValue(data["value"].toNumber());
  minus_ = makeButton(kMinus);
  plus_ = makeButton(kPlus);
  addChild(minus_);
  addChild(slider_);
  addChild(plus_);

  // Texts on the first line; buttons and slider below, across the row.
  const double inner = MechanicsSetStyle::WIDTH - 2 * MechanicsSetStyle::MARGIN;
  // The value label spans the whole inner width, 530 - 2 * 30 = 470 units, so its right-aligned
  // text ends at the row's right edge.
  right_->setWidth(inner);
  slider_->validate();
  // Centres the slider on the 60-unit buttons: a height of 40 gives 50 + 10 = 60. A slider taller
  // than the buttons starts level with them at 50.
  const double trackY = TRACK_Y + std::max(0.0, (MechanicsSetSlider::BUTTON_W - slider_->height()) / 2);
  minus_->setY(TRACK_Y);
  slider_->setX(BUTTON_W);
  slider_->setY(trackY);
  plus_->setX(BUTTON_W + slider_->width());
  plus_->setY(TRACK_Y);

  // The row owns the slider and buttons that hold these handlers, so they keep only a weak pointer
  // to it.
  std::weak_ptr<MechanicsSetSlider> weak = std::static_pointer_cast<MechanicsSetSlider>(shared_from_this());
  slider_->addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onChange();
  });
  EventUtil::addClickTouchEvent(minus_, EventUtil::callback([weak](platform::display::TouchEvent&) {
                                  if (auto self = weak.lock()) self->stepDown();
                                }));
  EventUtil::addClickTouchEvent(plus_, EventUtil::callback([weak](platform::display::TouchEvent&) {
                                  if (auto self = weak.lock()) self->stepUp();
                                }));
  writeValue();  // the first text, without a send
}

void MechanicsSetSlider::writeValue() {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", platform::ui::Slider::decimalsOf(slider_->step()), value());
  right_->setText(text + unit_);
}

// The holder carries a 60 by 60 touch area with the picture centred on it. The picture itself
// takes no touches, so a small icon does not shrink the target.
std::shared_ptr<platform::display::Sprite> MechanicsSetSlider::makeButton(const std::string& picture) {
  auto holder = platform::display::Sprite::create();
  holder->setName(picture);
  holder->addChild(PopupRowLabel::area(BUTTON_W, BUTTON_W));
  auto image = PopupRowLabel::image(picture);
  image->setTouchable(false);
  image->setX((BUTTON_W - image->width()) / 2);
  image->setY((BUTTON_W - image->height()) / 2);
  holder->addChild(image);
  return holder;
}

// Rounds to a multiple of the step, counted from 0 and not from the minimum. When 1 / step is a
// whole number it divides by that: for step 0.1, 4.8999 becomes round(48.999) / 10 = 4.9. Other
// steps multiply back: for step 0.3, 1 becomes round(3.33) * 0.3 = 0.9. A step that is not
// positive leaves the value as it is.
double MechanicsSetSlider::snapped(double v) const {
  // Written as a whole number of steps, so 4.9 stays 4.9 and not 4.8999…
  const double step = slider_->step();
  if (!(step > 0)) return v;
  const double per = std::round(1 / step);
  return std::abs(per * step - 1) < 1e-9 ? std::round(v * per) / per : std::round(v / step) * step;
}

double MechanicsSetSlider::value() const { return snapped(slider_->value()); }

void MechanicsSetSlider::setGravity(double v) {
  // NaN and infinity are dropped before they can reach the clamp.
  if (!std::isfinite(v)) return;
  const double shown = snapped(std::clamp(v, slider_->minimum(), slider_->maximum()));
  // Compares snapped values, so with step 0.1 a 9.84 arriving while 9.8 is shown changes nothing.
  // This also ends the loop when a sent value comes back to the row.
  if (shown == value()) return;
  slider_->setValue(shown);
}

void MechanicsSetSlider::stepDown() { slider_->stepBy(-1); }
void MechanicsSetSlider::stepUp() { slider_->stepBy(1); }

void MechanicsSetSlider::onChange() {
  writeValue();
  // Without a message type the row still updates its text but stays silent.
  if (!messageType.empty()) physics::PhysicsFacade::getInstance().sendNotification(messageType, value());
}

}  // namespace mech
