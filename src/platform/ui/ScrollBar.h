#pragma once
// ScrollBar: the simple, track-less bar of a scrolling container. It only
// shows where the view stands: a thumb whose length is the visible share of
// the content and whose place is the scroll position between 0 and the
// maximum. It takes no touches. Its size is set by its container (the
// length along its direction; the thickness is the thumb's own).

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class ScrollBar : public Control {
 public:
  enum class Direction { Horizontal, Vertical };
  using Factory = std::function<std::shared_ptr<display::DisplayObject>()>;

  // A grey rounded-looking bar 10 units thick, the default thumb.
  static Factory defaultThumbFactory();
  static std::shared_ptr<ScrollBar> create(Direction direction = Direction::Vertical,
                                           Factory thumbFactory = {});

  Direction direction() const { return direction_; }
  // Scroll positions run from minimum to maximum; page is the visible
  // extent of the view (stage units).
  void setRange(double minimum, double maximum, double page);
  double value() const { return value_; }
  void setValue(double v);
  // The thumb (made by the factory at construction).
  const std::shared_ptr<display::DisplayObject>& thumb() const { return thumb_; }
  // The shortest thumb, so that a long content keeps a visible one.
  void setMinimumThumbLength(double l) {
    minThumb_ = l;
    invalidate();
  }

  std::string className() const override { return "ScrollBar"; }

 protected:
  ScrollBar(Direction direction, Factory thumbFactory);
  void draw() override;

 private:
  Direction direction_;
  std::shared_ptr<display::DisplayObject> thumb_;
  double thumbThickness_ = 0;
  double min_ = 0, max_ = 0, page_ = 0, value_ = 0, minThumb_ = 20;
};

}  // namespace platform::ui
