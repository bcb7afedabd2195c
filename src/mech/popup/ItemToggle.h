#pragma once
// ItemToggle: the popup row of an on/off setting: a label and a switch.
// Record keys: `def` (the switch is on), `info` (the label). Every change of
// the switch, while the row has a parent, sends "change" {label, num: the
// state} on it. The row keeps its own width (no label alignment).

#include <memory>
#include <string>

#include "mech/popup/IMehanicsPop.h"
#include "mech/popup/QxMechToggleSwitch.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "skin/ItemToggleSkin.h"

namespace mech {

class ItemToggle : public platform::ui::LayoutGroup, public IMehanicsPop {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::ItemToggle";

  static std::shared_ptr<ItemToggle> create();
  std::string className() const override { return "ItemToggle"; }

  platform::display::DisplayObject& popView() override { return *this; }
  void setData(const platform::core::Value& record) override;
  bool needAlign() const override { return false; }
  double leftWidth() const override { return 0; }
  void setLeftWidth(double) override {}

  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  const std::shared_ptr<QxMechToggleSwitch>& toggle() const { return toggle_; }

 protected:
  ItemToggle() = default;
  void build();

 private:
  void onChange();

  std::shared_ptr<skin::ItemToggleSkin> skin;
  std::shared_ptr<platform::ui::Label> label_;
  std::shared_ptr<QxMechToggleSwitch> toggle_;
};

}  // namespace mech
