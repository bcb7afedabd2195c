#pragma once
// QXLabelToggleSwitch: one row of the eye menu: a label at (0, 0) in the
// device's font, 24 white, and a QXToggleSwitch at (130, 12), over a
// transparent 200 x 40 quad that catches touches. A touch that begins on
// the row outside the switch flips it; the switch also flips when tapped.
// On every change the row dispatches "change" itself, then sends the
// notification `broadCastString` with the new state (true or false).

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "physics/base/QXToggleSwitch.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"

namespace physics {

class QXLabelToggleSwitch : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.base::QXLabelToggleSwitch";
  static std::shared_ptr<QXLabelToggleSwitch> create();

  // The notification the row sends.
  std::string broadCastString;
  bool isSelect() const { return switch_->isSelected(); }
  void setText(const std::string& text) { label_->setText(text); }

  const std::shared_ptr<QXToggleSwitch>& toggleSwitch() const { return switch_; }
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  const std::shared_ptr<platform::display::Quad>& hitArea() const { return hitArea_; }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "QXLabelToggleSwitch"; }

 protected:
  QXLabelToggleSwitch() = default;

 private:
  std::shared_ptr<platform::display::Quad> hitArea_;
  std::shared_ptr<platform::ui::Label> label_;
  std::shared_ptr<QXToggleSwitch> switch_;
};

}  // namespace physics
