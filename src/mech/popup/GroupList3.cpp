/*
 * Makes a single-choice row whose names arrive with each record instead of at construction.
 * build() prepares the skin and the list once; setData() then replaces the names, the choice, the
 * width and the enabled state together, with canDis false while the entries change. A choice goes
 * out through selectionChanged() as a CHANGE event with label and position.
 */
#include "mech/popup/GroupList3.h"

#include "mech/popup/NoSelectToggleMaterialRender.h"
#include "physics/utils/SkinConfig.h"

namespace mech {

using platform::core::Value;

std::shared_ptr<GroupList3> GroupList3::create() {
  // Building is a separate step, so it runs on a complete object already held by a shared pointer,
  // which a constructor cannot offer.
  auto row = std::shared_ptr<GroupList3>(new GroupList3());
  row->build();
  return row;
}

void GroupList3::build() {
  setName("groupList3");
  skin = std::dynamic_pointer_cast<skin::WoodSlopesPlanePopupSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin) skin = std::make_shared<skin::WoodSlopesPlanePopupSkin>();
  auto rendererSkin = std::dynamic_pointer_cast<skin::ToggleMaterialRenderSkin>(
      physics::SkinConfig::getInstance().getSkinByName(NoSelectToggleMaterialRender::kClassName));
  const double rendererWidth =
      rendererSkin ? rendererSkin->thisWidth : skin::ToggleMaterialRenderSkin().thisWidth;
  buildRow(
      skin->laygap, skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha,
      skin->list_laygap + 70, false, skin->list_listW, skin->list_listH + 15,
      [] { return NoSelectToggleMaterialRender::create(); }, rendererWidth);
}

void GroupList3::setData(const Value& record) {
  canDis = false;
  std::vector<std::string> names;
  const Value& group = record["group"];
  for (std::size_t i = 0; i < group.size(); ++i) names.push_back(group[i].toString());
  const int chosen = record["selectedIndex"].isNumber() ? record["selectedIndex"].toInt() : -1;
  std::vector<bool> selected(names.size());
  for (std::size_t p = 0; p < names.size(); ++p) selected[p] = int(p) == chosen;
  fill(record["textLeft"].isNullish() ? "" : record["textLeft"].toString(), names, selected);
  list_->setSelectedIndex(chosen, false);
  // The width grows with the number of names, so it is set again for each record, and the entries
  // are placed only after it.
  list_->setWidth(double(names.size()) * kWidthPerName);
  placeEntries();
  canDis = true;
  // Both settings are written every time, so a later record can enable a row that an earlier one
  // dimmed. A disabled row still shows its choice.
  const bool enabled = record["canChange"].toBool();
  setAlpha(enabled ? 1 : kDisabledAlpha);
  setTouchable(enabled);
}

void GroupList3::selectionChanged() {
  Value data = Value::object();
  data["label"] = labelLeft->text();
  data["selected"] = list_->selectedIndex();
  report(platform::display::Event::CHANGE, data);
}

}  // namespace mech
