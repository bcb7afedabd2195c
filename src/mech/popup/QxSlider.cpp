#include "mech/popup/QxSlider.h"

#include "mech/popup/PopupRowLabel.h"
#include "platform/ui/Button.h"

namespace mech {

QxSlider::Factory QxSlider::pictureThumb(std::shared_ptr<platform::display::Texture> up,
                                         std::shared_ptr<platform::display::Texture> down) {
  return [up, down] {
    platform::ui::ButtonParams p;
    p.defaultSkin = platform::ui::Skins::image(up);
    p.downSkin = platform::ui::Skins::image(down ? down : up);
    return std::static_pointer_cast<platform::display::DisplayObject>(platform::ui::Button::create(p));
  };
}

std::shared_ptr<QxSlider> QxSlider::create(std::shared_ptr<platform::display::Image> fill,
                                           std::shared_ptr<platform::display::Image> track,
                                           Factory thumbFactory) {
  const double w = track ? track->width() : 0, h = track ? track->height() : 0;
  return std::shared_ptr<QxSlider>(
      new QxSlider(std::move(fill), std::move(track), std::move(thumbFactory), w, h));
}

// The control's own track is an invisible catcher as long as the track
// picture plus one thumb, so the thumb's centre runs over the whole picture
// and a touch anywhere along it lands on the control.
QxSlider::QxSlider(std::shared_ptr<platform::display::Image> fill,
                   std::shared_ptr<platform::display::Image> track, Factory thumbFactory, double trackW,
                   double trackH)
    : Slider(std::move(thumbFactory), [trackW, trackH] { return mech::PopupRowLabel::area(trackW, trackH); }),
      bottom_(std::move(track)) {
  top_ = platform::display::Sprite::create();
  if (fill) {
    top_->addChild(fill);
    mkOn_ = {0, 0, fill->width(), fill->height()};
  }
  // Behind the thumb: the track at the back, the fill over it.
  addChildAt(top_, 0);
  if (bottom_) addChildAt(bottom_, 0);
  for (auto* part : {static_cast<platform::display::DisplayObject*>(top_.get()),
                     static_cast<platform::display::DisplayObject*>(bottom_.get())})
    if (part) part->setTouchable(false);
  setDirection(Direction::Horizontal);
  // A drag let go anywhere sets what a tap there sets, wherever the thumb
  // was taken.
  setThumbCentresOnFinger(true);
  if (bottom_) setWidth(bottom_->width() + thumb()->width());
}

void QxSlider::draw() {
  Slider::draw();
  if (!bottom_) return;
  const double x = thumb()->width() / 2, y = thumb()->height() / 2 - bottom_->height() / 2;
  bottom_->setX(x);
  bottom_->setY(y);
  top_->setX(x);
  top_->setY(y);
  mkOn_.width = std::max(0.0, thumb()->x());
  top_->setClipRect(mkOn_);
}

}  // namespace mech
