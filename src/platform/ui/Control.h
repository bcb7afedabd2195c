#pragma once
// Control: the base of every UI control. A control lays itself out lazily:
// changes call invalidate(), and the next validate() (before drawing, before
// its size is read, or when a layout asks) runs draw() once. Its size is
// the explicit width and height when set, else what draw() measured; width()
// and height() read that size (times the scale), and setting them sets the
// explicit size instead of scaling.

#include <cmath>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform::ui {

class Control : public display::Sprite {
 public:
  // The size draw() works with: explicit, else measured (stage units).
  double actualWidth() const {
    validateConst();
    return actualWidth_;
  }
  double actualHeight() const {
    validateConst();
    return actualHeight_;
  }
  // NaN when not set.
  double explicitWidth() const { return explicitWidth_; }
  double explicitHeight() const { return explicitHeight_; }
  void setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
  }
  // NaN clears the explicit size, so the control measures itself again.
  void setWidth(double w) override;
  void setHeight(double h) override;
  double width() const override { return actualWidth() * std::abs(scaleX()); }
  double height() const override { return actualHeight() * std::abs(scaleY()); }

  // A disabled control shows its disabled look and takes no touches.
  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool on);

  // Asks for a layout pass before the next drawing.
  void invalidate() {
    invalid_ = true;
    changed();  // laid out as it is drawn, so drawn again
  }
  bool isInvalid() const { return invalid_; }
  // Runs the layout pass now if one is pending.
  virtual void validate();

  display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;
  // Laid out first, so a control touched before its first drawing has its parts.
  display::DisplayObject* hitTest(const display::Point& local, bool forTouch = false) override {
    validate();
    return Sprite::hitTest(local, forTouch);
  }
  void render(display::Painter& painter) override;
  std::string className() const override { return "Control"; }

 protected:
  Control() = default;
  // For controls whose whole box is the touch target (buttons, inputs): the
  // control itself when `local` lies in its box, so that swapping a skin
  // never takes a touch's target off the tree.
  display::DisplayObject* hitTestBox(const display::Point& local, bool forTouch);
  // The layout pass: places the parts and sets the size (through
  // setActualSize, which respects the explicit size). Subclasses that
  // extend it call the base first.
  virtual void draw() {}
  // Sets the size from measured values; explicit values win.
  void setActualSize(double measuredW, double measuredH);
  // Children that come and go outside a layout pass ask for one.
  void childAdded(display::DisplayObject& child) override;
  void childRemoved(display::DisplayObject& child) override;

 private:
  void validateConst() const { const_cast<Control*>(this)->validate(); }

  double explicitWidth_ = NAN, explicitHeight_ = NAN;
  double actualWidth_ = 0, actualHeight_ = 0;
  bool invalid_ = true, validating_ = false, enabled_ = true;
};

}  // namespace platform::ui
