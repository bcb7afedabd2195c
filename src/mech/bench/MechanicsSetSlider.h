#pragma once
// MechanicsSetSlider: the slider row of the world settings panel: the label
// and the value followed by its unit on one line, below them a minus
// button, the slider and a plus button. Every change of the slider (drag,
// a tap on its track, a step button, setGravity) rewrites the value text
// and sends `messageType` with the value.

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Sprite.h"

namespace platform::ui {
class Label;
}

namespace mech {

class QxSlider;

class MechanicsSetSlider : public platform::display::Sprite {
 public:
  static constexpr double TRACK_Y = 50;  // the slider line below the texts
  static constexpr double BUTTON_W = 60;

  // sliderData {min, max, value, step (0.1 when absent)}.
  static std::shared_ptr<MechanicsSetSlider> create(const std::string& leftStr, const std::string& rightStr,
                                                    const platform::core::Value& sliderData);

  std::string messageType;

  // The value shown, kept to the slider's steps.
  double value() const;
  // Nothing when the slider already shows `v` (to its step); else the
  // slider takes it, kept to its range and steps (and sends).
  void setGravity(double v);
  // One step down or up when the result stays in the range.
  void stepDown();
  void stepUp();

  const std::shared_ptr<QxSlider>& slider() const { return slider_; }
  const std::shared_ptr<platform::ui::Label>& left() const { return left_; }
  const std::shared_ptr<platform::ui::Label>& right() const { return right_; }
  const std::shared_ptr<platform::display::Sprite>& minusButton() const { return minus_; }
  const std::shared_ptr<platform::display::Sprite>& plusButton() const { return plus_; }

 private:
  MechanicsSetSlider() = default;
  void build(const std::string& leftStr, const std::string& rightStr, const platform::core::Value& data);
  std::shared_ptr<platform::display::Sprite> makeButton(const std::string& picture);
  double snapped(double v) const;
  // The value with the step's decimals, then the unit.
  void writeValue();
  void onChange();

  std::string unit_;
  std::shared_ptr<platform::ui::Label> left_, right_;
  std::shared_ptr<QxSlider> slider_;
  std::shared_ptr<platform::display::Sprite> minus_, plus_;
};

}  // namespace mech
