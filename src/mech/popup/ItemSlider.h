#pragma once
// ItemSlider: the popup row of a number: the left label, a minus button, a
// slider, a plus button and the value followed by its unit. Record keys:
// `textLeft` (label), `textRight` (unit), `slider` {min, max, value, step}.
// Every change of the value (drag, track touch, button, setData) rewrites
// the value text with the step's decimals and, while the row has a parent,
// sends "change" {label, num: the value} on it.

#include <memory>
#include <string>

#include "mech/popup/IMehanicsPop.h"
#include "mech/popup/QxSlider.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "skin/ItemSliderSkin.h"

namespace mech {

class ItemSlider : public platform::ui::LayoutGroup, public IMehanicsPop {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::ItemSlider";
  // Side of the touch area of the minus and plus buttons, units.
  static constexpr double kButtonAreaW = 60, kButtonAreaH = 50;

  static std::shared_ptr<ItemSlider> create();
  std::string className() const override { return "ItemSlider"; }

  platform::display::DisplayObject& popView() override { return *this; }
  void setData(const platform::core::Value& record) override;
  bool needAlign() const override { return true; }
  double leftWidth() const override { return labelLeft->width(); }
  void setLeftWidth(double width) override { labelLeft->setWidth(width); }

  // Writes the value text again, with the decimals of the current step.
  void resetDecimalNum();
  // What the minus and plus buttons do: one step down or up, never past a bound.
  void stepDown();
  void stepUp();

  const std::shared_ptr<QxSlider>& slider() const { return slider_; }
  const std::shared_ptr<platform::ui::Label>& left() const { return labelLeft; }
  const std::shared_ptr<platform::ui::Label>& right() const { return labelRight; }
  const std::shared_ptr<platform::display::Sprite>& minusButton() const { return minus_; }
  const std::shared_ptr<platform::display::Sprite>& plusButton() const { return plus_; }

 protected:
  ItemSlider() = default;
  void build();

 private:
  std::shared_ptr<platform::display::Sprite> makeButton(const std::string& picture);
  void writeValue(double step);
  void onChange();

  std::shared_ptr<skin::ItemSliderSkin> skin;
  std::shared_ptr<platform::ui::Label> labelLeft, labelRight;
  std::shared_ptr<QxSlider> slider_;
  std::shared_ptr<platform::display::Sprite> sliderHolder_, minus_, plus_;
  std::string rightStr;
};

}  // namespace mech
