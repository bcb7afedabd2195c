#include "mech/apparatus/longBoard/QxCarPopup.h"

#include <algorithm>

#include "mech/apparatus/longBoard/QxCar.h"
#include "mech/popup/BodyRowRecords.h"

namespace mech {

using R = BodyRowRecords;

void QxCarPopup::init() {
  dp = {R::slider(R::MASS, QxCar::kMinMass, QxCar::kMaxMass, QxCar::kMinMass, 0.01, "g")};
  MechanicPopupBase::init();
}

std::shared_ptr<QxCar> QxCarPopup::car() const { return std::dynamic_pointer_cast<QxCar>(component()); }

void QxCarPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto c = car();
  boundMass = c ? R::massOf(c->allBody()) : QxCar::kMinMass;
  R::setValue(dp[0], std::clamp(boundMass, QxCar::kMinMass, QxCar::kMaxMass));
  update(false);
}

void QxCarPopup::sliderChange(platform::display::Event& event) {
  auto c = car();
  if (!c || !handChange) return;
  const auto data = event.data().value();
  if (R::labelOf(data) != dp[0]["textLeft"].toString()) return;
  c->setTotalMass(data["num"].toNumber());
  if (auto m = c->userMass()) R::setValue(dp[0], *m);
}

void QxCarPopup::resetClick(platform::display::Event*) {
  if (auto c = car(); c && R::massOf(c->allBody()) != boundMass) c->setTotalMass(boundMass);
  R::setValue(dp[0], std::clamp(boundMass, QxCar::kMinMass, QxCar::kMaxMass));
  update(false);
}

}  // namespace mech
