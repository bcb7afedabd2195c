/*
 * Lays an on and an off picture over the tracks of a toggle switch and uncovers the on picture as
 * far as the thumb has moved. The constructor stacks the pictures, offerOnOffImg shifts them, and
 * each layoutTracks recomputes the clip mkOn_ from the thumb's place. onTouch lets one release
 * through and then ignores touches until the next frame.
 */
#include "mech/popup/QxMechToggleSwitch.h"

namespace mech {

std::shared_ptr<QxMechToggleSwitch> QxMechToggleSwitch::create(
    std::shared_ptr<platform::display::Image> onPicture, std::shared_ptr<platform::display::Image> offPicture,
    const platform::ui::ToggleSwitchParams& params) {
  return std::shared_ptr<QxMechToggleSwitch>(
      new QxMechToggleSwitch(std::move(onPicture), std::move(offPicture), params));
}

QxMechToggleSwitch::QxMechToggleSwitch(std::shared_ptr<platform::display::Image> onPicture,
                                       std::shared_ptr<platform::display::Image> offPicture,
                                       const platform::ui::ToggleSwitchParams& params)
    : ToggleSwitch(params) {
  setShowLabels(false);
  onImg_ = platform::display::Sprite::create();
  offImg_ = platform::display::Sprite::create();
  if (onPicture) {
    onPicture->setTouchable(false);
    onImg_->addChild(onPicture);
    // Starts with the whole picture in view; layoutTracks later changes only the width.
    mkOn_ = {0, 0, onPicture->width(), onPicture->height()};
  }
  if (offPicture) {
    offPicture->setTouchable(false);
    offImg_->addChild(offPicture);
  }
  onImg_->setTouchable(false);
  offImg_->setTouchable(false);
  // Over the tracks, under the thumb.
  const int thumbAt = getChildIndex(thumb().get());
  // With the thumb at index 2, the off picture takes 2, the on picture 3, and the thumb moves up
  // to 4.
  addChildAt(offImg_, thumbAt);
  addChildAt(onImg_, thumbAt + 1);
  onImg_->setClipRect(mkOn_);
}

void QxMechToggleSwitch::offerOnOffImg(double x, double y) {
  onImg_->setX(x);
  onImg_->setY(y);
  offImg_->setX(x);
  offImg_->setY(y);
  // The clip width depends on the on picture's x, so moving it calls for a new layout.
  invalidate();
}

void QxMechToggleSwitch::layoutTracks() {
  ToggleSwitch::layoutTracks();
  // The thumb's centre in the on picture's frame.
  mkOn_.width = std::max(0.0, thumb()->x() + thumb()->actualWidth() * 0.5 - onImg_->x());
  // A thumb at x 40, 20 wide, with the on picture at x 10 shows 40 + 10 - 10 = 40 units. A thumb
  // centre left of the picture gives 0, not a negative width.
  onImg_->setClipRect(mkOn_);
}

void QxMechToggleSwitch::onTouch(platform::display::TouchEvent& e) {
  if (isDown_) return;
  bool ended = false;
  for (auto& t : e.touches())
    if (t->phase() == platform::display::TouchPhase::Ended) ended = true;
  if (ended && !isDown_) {
    // Set before the base class handles the event: this release still reaches it below, but a
    // further touch event in the same frame stops at the check above.
    isDown_ = true;
    // The guard lifts with the next frame, when the tracks are laid out again.
    frameListener_ =
        addEventListener(platform::display::Event::ENTER_FRAME, [this](platform::display::Event&) {
          isDown_ = false;
          removeEventListener(platform::display::Event::ENTER_FRAME, frameListener_);
        });
  }
  ToggleSwitch::onTouch(e);
}

}  // namespace mech
