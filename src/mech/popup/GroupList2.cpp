/*
 * Makes a single-choice row from a list of names and reports the chosen position. create() and
 * construct() both end in build(), which settles skin, names and sizes before the row is built;
 * setData() then fills the entries, and selectionChanged() sends a choice on. canDis is false
 * while a record is loaded, so that loading is not reported as a tap.
 */
#include "mech/popup/GroupList2.h"

#include <cmath>

#include "mech/event/GroupListEvent.h"
#include "mech/popup/NoSelectToggleMaterialRender.h"
#include "physics/utils/SkinConfig.h"

namespace mech {

using platform::core::Value;

std::shared_ptr<GroupList2> GroupList2::create(std::vector<std::string> names, int listGap, int listWidth) {
  return make<GroupList2>(std::move(names), listGap, listWidth);
}

void GroupList2::build(std::vector<std::string> names, int listGap, int listWidth) {
  setName(rowName());
  skin = std::dynamic_pointer_cast<skin::WoodSlopesPlanePopupSkin>(
      physics::SkinConfig::getInstance().getSkinByName(skinName()));
  // A skin that is missing or of another type is replaced by a default one, so the reads below
  // never meet null.
  if (!skin) skin = std::make_shared<skin::WoodSlopesPlanePopupSkin>();
  names_ = names.empty() ? defaultNames() : std::move(names);
  const double gap = listGap >= 0 ? listGap : skin->list_laygap;
  // A given width wins. With neither gap nor width the skin's width is used, but a gap alone gives
  // NAN: (10, -1) means gap 10 and width NAN, while (-1, -1) takes both from the skin.
  const double width = listWidth >= 0 ? listWidth : listGap < 0 ? skin->list2_listW : NAN;
  auto rendererSkin = std::dynamic_pointer_cast<skin::ToggleMaterialRenderSkin>(
      physics::SkinConfig::getInstance().getSkinByName(NoSelectToggleMaterialRender::kClassName));
  const double rendererWidth =
      rendererSkin ? rendererSkin->thisWidth : skin::ToggleMaterialRenderSkin().thisWidth;
  buildRow(
      skin->laygap, skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha, gap, false, width,
      skin->list_listH + 15, [] { return NoSelectToggleMaterialRender::create(); }, rendererWidth);
}

void GroupList2::construct(const std::vector<std::string>& names, int listGap, int listWidth) {
  // Made again with the arguments, so every setting depends on them as at construction.
  removeChildren();
  build(names, listGap, listWidth);
}

void GroupList2::setData(const Value& record) {
  canDis = false;
  const int chosen = record["selectedIndex"].isNumber() ? record["selectedIndex"].toInt() : -1;
  std::vector<bool> selected(names_.size());
  // With -1, or a position past the end, no name is marked.
  for (std::size_t p = 0; p < names_.size(); ++p) selected[p] = int(p) == chosen;
  fill(record["textLeft"].isNullish() ? "" : record["textLeft"].toString(), names_, selected);
  list_->setSelectedIndex(chosen, false);
  canDis = true;
}

void GroupList2::selectionChanged() {
  Value data = Value::object();
  data["selected"] = list_->selectedIndex();
  data["label"] = labelLeft->text();
  report(GroupListEvent::WOODSLOPES_PLANE_LIST, data);
}

}  // namespace mech
