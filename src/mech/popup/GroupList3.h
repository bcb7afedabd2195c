#pragma once
// GroupList3: a single choice among names that each record brings, which a
// record can also disable. Record keys: `textLeft`, `selectedIndex`,
// `group` (the names), `canChange` (enabled; missing counts as false). A
// tap, while the row has a parent, sends "change" {label, selected: the
// position} on it; setData reports nothing.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/GroupListBase.h"
#include "skin/WoodSlopesPlanePopupSkin.h"

namespace mech {

class GroupList3 : public GroupListBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::GroupList3";
  // Width of the list per name, units.
  static constexpr double kWidthPerName = 100;
  // Alpha of a disabled row.
  static constexpr double kDisabledAlpha = 0.5;

  static std::shared_ptr<GroupList3> create();
  std::string className() const override { return "GroupList3"; }

  void setData(const platform::core::Value& record) override;

 protected:
  GroupList3() = default;
  void selectionChanged() override;

 private:
  void build();

  std::shared_ptr<skin::WoodSlopesPlanePopupSkin> skin;
};

}  // namespace mech
