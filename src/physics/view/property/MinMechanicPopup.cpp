#include "physics/view/property/MinMechanicPopup.h"

#include "mech/base/MechanicsBase.h"
#include "physics/data/AppStr.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/model/Locale.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/mvc/Facade.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Callout.h"

namespace physics {

std::shared_ptr<MinMechanicPopup> MinMechanicPopup::create() {
  auto popup = std::shared_ptr<MinMechanicPopup>(new MinMechanicPopup());
  popup->build();
  return popup;
}

void MinMechanicPopup::build() {
  setName("minMechanicPopup");
  std::weak_ptr<MinMechanicPopup> weak = std::static_pointer_cast<MinMechanicPopup>(shared_from_this());
  auto make = [&](const char* key, double x, void (MinMechanicPopup::*action)()) {
    auto button = platform::ui::Button::create();
    button->setLabel(Locale::getInstance().getProperty(key));
    button->setSize(kButtonW, kButtonH);
    button->setX(x);
    button->setY(kGap);
    button->addEventListener("triggered", [weak, action](platform::display::Event&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
    addChild(button);
    return button;
  };
  delete_ = make("delete", kGap, &MinMechanicPopup::deleteApparatus);
  reset_ = make("reset", 2 * kGap + kButtonW, &MinMechanicPopup::resetApparatus);
}

void MinMechanicPopup::closeCallout() {
  if (auto c = std::dynamic_pointer_cast<platform::ui::Callout>(callout_.lock())) c->close();
}

void MinMechanicPopup::deleteApparatus() {
  auto shell = shell_.lock();
  auto apparatus = shell ? shell->component() : nullptr;
  closeCallout();
  if (!apparatus) return;
  platform::mvc::Facade::current().sendNotification(
      AppStr::DEL_ONE_EQUIPMENT, platform::core::Body(apparatus), EquipmentDeleteStr::SAVE_DATA);
}

void MinMechanicPopup::resetApparatus() {
  auto shell = shell_.lock();
  auto* item = shell ? dynamic_cast<mech::MechanicsBase*>(shell->component().get()) : nullptr;
  if (!item || !item->originalVo() || !item->body()) return;
  const auto& vo = *item->originalVo();
  for (auto& shape : item->body()->shapes()) {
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

}  // namespace physics
