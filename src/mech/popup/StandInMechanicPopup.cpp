/*
 * Gives an apparatus without its own panel a working Reset, Copy and Delete. The button clicks and
 * the public deleteApparatus and resetApparatus share one path. Delete hands the apparatus over by
 * notification rather than removing it here, while reset writes the material values into the
 * shapes first and then announces the change.
 */
#include "mech/popup/StandInMechanicPopup.h"

#include "mech/base/MechanicsBase.h"
#include "physics/data/AppStr.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/mvc/Facade.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Callout.h"

namespace mech {

using physics::AppStr;
using physics::EquipmentDeleteStr;

void StandInMechanicPopup::registerPopupClass() {
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, physics::MinMechanicPopup::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(create()); });
}

void StandInMechanicPopup::init() {
  setName("minMechanicPopup");
  isAdd_copyBtn = true;
  MechanicPopupBase::init();
}

void StandInMechanicPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto item = component();
  // Worked out anew for each shell, so a button hidden for an apparatus of two bodies comes back
  // for one of a single body. With no component it stays visible.
  if (copyBtn) copyBtn->setVisible(!item || item->allBody().size() <= 1);
}

void StandInMechanicPopup::deleteClick(platform::display::Event*) { deleteApparatus(); }

void StandInMechanicPopup::resetClick(platform::display::Event*) { resetApparatus(); }

void StandInMechanicPopup::closeCallout() {
  if (auto c = std::dynamic_pointer_cast<platform::ui::Callout>(callout())) c->close();
}

void StandInMechanicPopup::deleteApparatus() {
  // The apparatus is held in a local before the callout closes, so the notification needs nothing
  // from the popup afterwards. The callout closes even when there is no apparatus to delete.
  auto shell = currentEquipmentShell();
  auto apparatus = shell ? shell->component() : nullptr;
  closeCallout();
  if (!apparatus) return;
  platform::mvc::Facade::current().sendNotification(
      AppStr::DEL_ONE_EQUIPMENT, platform::core::Body(apparatus), EquipmentDeleteStr::SAVE_DATA);
}

void StandInMechanicPopup::resetApparatus() {
  auto shell = currentEquipmentShell();
  auto item = component();
  // Without the original record or a body there is nothing to restore, and only the update at the
  // end runs.
  if (item && item->originalVo() && item->body()) {
    const auto& vo = *item->originalVo();
    for (auto& shape : item->body()->shapes()) {
      // The edits go to a local material and reach the shape through setMaterial; fields not
      // assigned here keep their present values.
      auto m = shape->material();
      m.density = vo.density;
      m.elasticity = vo.elasticity;
      m.dynamicFriction = vo.dynamicFirction;
      m.staticFriction = vo.staticFriction;
      m.rollingFriction = vo.rollingFriction;
      shape->setMaterial(m);
    }
    // Sent once, after the last shape is done, so receivers see the whole body restored.
    platform::mvc::Facade::current().sendNotification(AppStr::EQUIPMENT_PROPERTY_CHANGE,
                                                      platform::core::Body(shell));
  }
  update();
}

}  // namespace mech
