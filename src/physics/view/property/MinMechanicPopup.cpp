/*
 * Carries out Delete and Reset for the apparatus whose property popup is open. The click handlers
 * only forward to deleteApparatus() and resetApparatus(), which find their target through the
 * current shell or component and report the result to the application as facade notifications.
 */
#include "physics/view/property/MinMechanicPopup.h"

#include "mech/base/MechanicsBase.h"
#include "physics/data/AppStr.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/mvc/Facade.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Callout.h"

namespace physics {

void MinMechanicPopup::init() {
  setName("minMechanicPopup");
  // Set ahead of the base init(), so the flag already holds while the base runs its own setup.
  isAdd_copyBtn = true;
  MechanicPopupBase::init();
}

void MinMechanicPopup::deleteClick(platform::display::Event*) { deleteApparatus(); }

void MinMechanicPopup::resetClick(platform::display::Event*) { resetApparatus(); }

void MinMechanicPopup::closeCallout() {
  if (auto c = std::dynamic_pointer_cast<platform::ui::Callout>(callout())) c->close();
}

// The apparatus is fetched before the callout closes, so closing cannot change which one is
// deleted. Without one the callout still closes, but nothing is sent.
void MinMechanicPopup::deleteApparatus() {
  auto shell = currentEquipmentShell();
  auto apparatus = shell ? shell->component() : nullptr;
  closeCallout();
  if (!apparatus) return;
  platform::mvc::Facade::current().sendNotification(
      AppStr::DEL_ONE_EQUIPMENT, platform::core::Body(apparatus), EquipmentDeleteStr::SAVE_DATA);
}

void MinMechanicPopup::resetApparatus() {
  auto shell = currentEquipmentShell();
  auto item = component();
  if (item && item->originalVo() && item->body()) {
    const auto& vo = *item->originalVo();
    for (auto& shape : item->body()->shapes()) {
      // Works on a copy of the shape's material, so properties other than these five keep their
      // present values when it is set back.
      auto m = shape->material();
      m.density = vo.density;
      m.elasticity = vo.elasticity;
      m.dynamicFriction = vo.dynamicFirction;
      m.staticFriction = vo.staticFriction;
      m.rollingFriction = vo.rollingFriction;
      shape->setMaterial(m);
    }
    platform::mvc::Facade::current().sendNotification(AppStr::EQUIPMENT_PROPERTY_CHANGE,
                                                      platform::core::Body(shell));
  }
  // Runs even when there was no original data or body to reset from.
  update();
}

}  // namespace physics
