#pragma once
// ToggleSwitch: an on/off switch. A tap flips it; a drag moves the thumb
// and it settles on the side where the thumb's centre was let go; either way
// the thumb then slides there. "change" goes out on every change of
// isSelected, from a touch or from code (code moves the thumb at once), and
// never when the value stays the same. After every layout of the tracks
// (each pass, and each step of a slide or drag) layoutTracks() runs, so a
// subclass can clip its pictures to the thumb.

#include <memory>

#include "platform/display/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleSwitchParams.h"

namespace platform::ui {

class ToggleSwitch : public Control {
 public:
  static std::shared_ptr<ToggleSwitch> create(const ToggleSwitchParams& params = {}) {
    return std::shared_ptr<ToggleSwitch>(new ToggleSwitch(params));
  }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool on);

  const std::shared_ptr<Button>& thumb() const { return thumb_; }
  const std::shared_ptr<Button>& onTrack() const { return onTrack_; }
  // Null without an off track.
  const std::shared_ptr<Button>& offTrack() const { return offTrack_; }
  bool showLabels() const { return showLabels_; }
  void setShowLabels(bool on) {
    showLabels_ = on;
    invalidate();
  }
  // True while the thumb slides.
  bool isAnimating() const { return tween_ != nullptr; }

  void setEnabled(bool on) override;
  std::string className() const override { return "ToggleSwitch"; }

 protected:
  explicit ToggleSwitch(const ToggleSwitchParams& params);
  void draw() override;
  // Sizes the tracks to the thumb's place; subclasses extend it and call the base first.
  virtual void layoutTracks();
  // The thumb's x at either end of its travel.
  double thumbX(bool on) const;

 protected:
  // Every touch event on the switch or its parts; a subclass may refuse
  // some before calling the base.
  virtual void onTouch(display::TouchEvent& e);

 private:
  void slideThumb();
  void stopSlide();

  std::shared_ptr<Button> thumb_, onTrack_, offTrack_;
  std::shared_ptr<Label> onLabel_, offLabel_;
  bool showLabels_;
  double padLeft_, padRight_, duration_, dragThreshold_;
  bool selected_ = false;
  std::shared_ptr<display::Tween> tween_;
  int touchId_ = -1;
  double touchStartX_ = 0, thumbStartX_ = 0;
  bool dragging_ = false;
  // The next pass puts the thumb at its end (first pass, changes from code).
  bool placeThumb_ = true;
  // A touch is deciding the state: the thumb slides instead of jumping.
  bool settling_ = false;
};

}  // namespace platform::ui
