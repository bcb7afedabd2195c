/*
 * Shows one list of masses and passes a pick on to the piece of the current equipment shell. init
 * fills dp with the single row that the other methods index as dp[0], so it has to run before
 * them. A pick travels from the list's event to the piece's setselectedIndex and is then noted in
 * dp.
 */
#include "mech/apparatus/aluminumBlock/TenLublockPopup.h"

#include <algorithm>

#include "mech/base/MechanicsBase.h"
#include "mech/event/GroupListEvent.h"
#include "mech/hook/MassChoice.h"
#include "mech/popup/GroupList2.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

void TenLublockPopup::init() {
  Value row = Value::object();
  row["itemType"] = GroupList2::kClassName;
  Value names = Value::array();
  for (int i = 0; i < MassChoice::kCount; ++i) names.push(Value(MassChoice::label(i)));
  row["itemTypeParam"] = names;
  row["listGap"] = 100;
  row["listWidth"] = 450;
  row["textLeft"] = physics::Locale::getInstance().getProperty("mass_choice");
  row["selectedIndex"] = 3;
  dp = {row};
  MechanicPopupBase::init();
  // The listener holds the popup weakly, so it neither keeps it alive nor calls it once it is
  // gone.
  std::weak_ptr<TenLublockPopup> weak = std::static_pointer_cast<TenLublockPopup>(shared_from_this());
  viewPort()->addEventListener(GroupListEvent::WOODSLOPES_PLANE_LIST, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->groupListHandle(e);
  });
}

// Null when the component is not a MassChoice; callers then change only dp.
MassChoice* TenLublockPopup::piece() const { return dynamic_cast<MassChoice*>(component().get()); }

void TenLublockPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  // A mode outside the list falls on the nearest row, −1 on row 0.
  if (auto* p = piece()) dp[0]["selectedIndex"] = std::clamp(p->mode(), 0, MassChoice::kCount - 1);
  update(false);
}

void TenLublockPopup::groupListHandle(platform::display::Event& event) {
  if (!handChange) return;
  const int chosen = event.data().value()["selected"].toInt();
  if (chosen < 0 || chosen >= MassChoice::kCount) return;
  if (auto* p = piece()) p->setselectedIndex(chosen);
  dp[0]["selectedIndex"] = chosen;
}

void TenLublockPopup::resetClick(platform::display::Event*) {
  if (auto* p = piece()) p->setselectedIndex(MassChoice::kDefault);
  dp[0]["selectedIndex"] = MassChoice::kDefault;
  update(false);
}

}  // namespace mech
