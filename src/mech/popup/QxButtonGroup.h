#pragma once
// QxButtonGroup: a single choice shown as radio buttons, names given when
// the row is made (by default the four surface covers). Record keys:
// `textLeft`, `selectedIndex`. Every setData makes the buttons afresh and
// then selects `selectedIndex`; any change of the group's selection, also
// that one, sends "WoodSlopesPlane" {selected: the position, label} on the
// parent while the row has one.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/IMehanicsPop.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Radio.h"
#include "platform/ui/ToggleGroup.h"
#include "skin/QxButtonGroupSkin.h"

namespace mech {

class QxButtonGroup : public platform::ui::LayoutGroup, public IMehanicsPop {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::QxButtonGroup";
  // Gap between the parts and between a button's box and its name, units.
  static constexpr double kGap = 20, kIconGap = 5;

  static std::shared_ptr<QxButtonGroup> create(std::vector<std::string> names = {});
  std::string className() const override { return "QxButtonGroup"; }

  platform::display::DisplayObject& popView() override { return *this; }
  void setData(const platform::core::Value& record) override;
  bool needAlign() const override { return true; }
  double leftWidth() const override { return labelLeft->width(); }
  void setLeftWidth(double width) override { labelLeft->setWidth(width); }
  void construct(const std::vector<std::string>& names, int listGap, int listWidth) override;

  const std::shared_ptr<platform::ui::Label>& label() const { return labelLeft; }
  const std::shared_ptr<platform::ui::ToggleGroup>& group() const { return btnGroup; }
  const std::vector<std::shared_ptr<platform::ui::Radio>>& radios() const { return radios_; }

 protected:
  QxButtonGroup() = default;
  void build(std::vector<std::string> names);

 private:
  void onGroupChange();

  std::shared_ptr<skin::QxButtonGroupSkin> skin;
  std::shared_ptr<platform::ui::Label> labelLeft;
  std::shared_ptr<platform::ui::ToggleGroup> btnGroup;
  std::vector<std::shared_ptr<platform::ui::Radio>> radios_;
  std::vector<std::string> names_;
  bool canDis = true;
};

}  // namespace mech
