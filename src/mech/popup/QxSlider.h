#pragma once
// QxSlider: the horizontal slider of the popup rows: a track picture, a
// fill picture that ends at the thumb's centre, and a thumb that travels the
// whole track picture; a touch anywhere on the control, the thumb included,
// brings the thumb's centre there and drags it on under the finger, so a
// drag let go at a point sets what a tap at that point sets.

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Slider.h"

namespace mech {

class QxSlider : public platform::ui::Slider {
 public:
  // fill, track: the pictures; thumbFactory: the thumb (a button).
  static std::shared_ptr<QxSlider> create(std::shared_ptr<platform::display::Image> fill,
                                          std::shared_ptr<platform::display::Image> track,
                                          Factory thumbFactory);

  // A thumb factory: buttons of the pictures up and (pressed) down, up for
  // both when down is missing.
  static Factory pictureThumb(std::shared_ptr<platform::display::Texture> up,
                              std::shared_ptr<platform::display::Texture> down);

  // The track picture, the holder of the fill picture, and the fill's clip
  // (its full size at first; its width follows the thumb).
  const std::shared_ptr<platform::display::Image>& bottom() const { return bottom_; }
  const std::shared_ptr<platform::display::Sprite>& top() const { return top_; }
  const platform::display::Rectangle& mkOn() const { return mkOn_; }

  std::string className() const override { return "QxSlider"; }

  // What minus and plus buttons do: one step down (direction < 0) or up,
  // and nothing when that would pass a bound.
  void stepBy(int direction) {
    const double v = value() + (direction < 0 ? -step() : step());
    if (v >= minimum() && v <= maximum()) setValue(v);
  }

 protected:
  QxSlider(std::shared_ptr<platform::display::Image> fill, std::shared_ptr<platform::display::Image> track,
           Factory thumbFactory, double trackW, double trackH);
  void draw() override;

 private:
  std::shared_ptr<platform::display::Image> bottom_;
  std::shared_ptr<platform::display::Sprite> top_;
  platform::display::Rectangle mkOn_;
};

}  // namespace mech
