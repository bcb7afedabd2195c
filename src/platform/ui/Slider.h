#pragma once
// Slider: a value between minimum and maximum chosen by dragging a thumb
// along a track. Values keep to the step (the nearest step from the
// minimum; halfway goes down; the bounds themselves always count), written
// with no more decimals than the step and the minimum have, so 0.1 + 0.2
// is 0.3. A touch on the track away from the thumb jumps the thumb there,
// and the same touch then drags it on. "change" goes out on every change
// of the value, from a touch or from code; with liveDragging off, a drag
// reports once when it ends. Horizontal: minimum at the left; vertical:
// minimum at the bottom. Without an explicit size the slider is as long as
// its track picture.

#include <functional>
#include <memory>

#include "platform/display/TouchEvent.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class Slider : public Control {
 public:
  enum class Direction { Horizontal, Vertical };
  using Factory = std::function<std::shared_ptr<display::DisplayObject>()>;
  static constexpr const char* BEGIN_INTERACTION = "beginInteraction";
  static constexpr const char* END_INTERACTION = "endInteraction";

  static std::shared_ptr<Slider> create(Factory thumbFactory = {}, Factory trackFactory = {});

  // Digits after the point in the shortest text of `step` (1 → 0, 0.1 →
  // 1, 0.25 → 2, 1e-7 → 7); 0 for whole numbers.
  static int decimalsOf(double step);
  // `v` rounded half up to `decimals` digits after the point.
  static double roundTo(double v, int decimals);

  double minimum() const { return min_; }
  double maximum() const { return max_; }
  double step() const { return step_; }
  double value() const { return value_; }
  void setMinimum(double v);
  void setMaximum(double v);
  // 0: any value.
  void setStep(double v) { step_ = v > 0 ? v : 0; }
  // Clamped and kept to the step; "change" when it differs.
  void setValue(double v);
  // What setValue would make of `v`.
  double snap(double v) const;
  // The value whose thumb centre stands at `pos` (local units along the
  // track: x, or y for a vertical slider), snapped.
  double valueAt(double pos) const;

  Direction direction() const { return direction_; }
  void setDirection(Direction d) {
    direction_ = d;
    invalidate();
  }
  bool liveDragging() const { return live_; }
  void setLiveDragging(bool on) { live_ = on; }
  // False: a touch on the track does nothing (only the thumb drags).
  bool trackJumps() const { return trackJumps_; }
  void setTrackJumps(bool on) { trackJumps_ = on; }
  // True: a press on the thumb counts as one on the track (the thumb's
  // centre comes to the finger and stays under it), so a drag let go
  // anywhere sets what a tap there sets. False (the default): the thumb is
  // held where it was taken.
  bool thumbCentresOnFinger() const { return thumbCentres_; }
  void setThumbCentresOnFinger(bool on) { thumbCentres_ = on; }
  bool isDragging() const { return touchId_ >= 0; }

  const std::shared_ptr<display::DisplayObject>& thumb() const { return thumb_; }
  const std::shared_ptr<display::DisplayObject>& track() const { return track_; }

  std::string className() const override { return "Slider"; }

 protected:
  Slider(Factory thumbFactory, Factory trackFactory);
  void draw() override;

 private:
  void onTouch(display::TouchEvent& e);
  // Places the thumb for a value (or, while dragging without live values,
  // for the pending one).
  void placeThumb(double v);
  double trackLength() const;
  double thumbLength() const;

  std::shared_ptr<display::DisplayObject> thumb_, track_;
  double trackW_, trackH_, thumbW_, thumbH_;
  double min_ = 0, max_ = 1, step_ = 0, value_ = 0, pending_ = 0;
  Direction direction_ = Direction::Horizontal;
  bool live_ = true, trackJumps_ = true, thumbCentres_ = false;
  int touchId_ = -1;
  // Where on the thumb (along the track) the touch holds it.
  double grab_ = 0;
};

}  // namespace platform::ui
