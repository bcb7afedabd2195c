/*
 * Keeps one slider row, the cart's mass and a read-only text line in step. `init` must come first,
 * because it builds the `dp[0]` that the other handlers use. Binding a shell stores the cart's
 * mass in `boundMass` and fills the row; slider moves then write to the cart, and a reset writes
 * `boundMass` back.
 */
#include "mech/apparatus/longBoard/QxCarPopup.h"

#include <algorithm>
#include <cstdio>

#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/QxCar.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/popup/PopupRowLabel.h"
#include "physics/model/Locale.h"

namespace mech {

using R = BodyRowRecords;

void QxCarPopup::init() {
  dp = {R::slider(R::MASS, QxCar::kMinMass, QxCar::kMaxMass, QxCar::kMinMass, 0.01, "g")};
  MechanicPopupBase::init();
  const auto& sk = popupSkin();
  rolling_ = PopupRowLabel::make(sk.labelFont, sk.labelSize, sk.labelColor, sk.labelAlpha, "left");
  // After the rows, before the buttons the first layout pass adds.
  addItemAt(rolling_, static_cast<int>(dp.size()));
  showRolling();
}

std::string QxCarPopup::rollingText() const {
  auto c = car();
  // With no cart bound, the text falls back to the coefficient for `LongBoard::kNormalRolling`, so
  // the line always has a number.
  const double mu = c ? c->rollingCoefficient() : QxCar::rollingCoefficient(LongBoard::kNormalRolling);
  char number[32];
  std::snprintf(number, sizeof number, "%.3f", mu);
  return physics::Locale::getInstance().getProperty(ROLLING) + " μ = " + number;
}

void QxCarPopup::showRolling() {
  if (rolling_) rolling_->setText(rollingText());
}

std::shared_ptr<QxCar> QxCarPopup::car() const { return std::dynamic_pointer_cast<QxCar>(component()); }

void QxCarPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto c = car();
  boundMass = c ? R::massOf(c->allBody()) : QxCar::kMinMass;
  R::setValue(dp[0], std::clamp(boundMass, QxCar::kMinMass, QxCar::kMaxMass));
  update(false);
  showRolling();
}

void QxCarPopup::sliderChange(platform::display::Event& event) {
  auto c = car();
  if (!c || !handChange) return;
  const auto data = event.data().value();
  // Events whose label is not the mass row's are ignored.
  if (R::labelOf(data) != dp[0]["textLeft"].toString()) return;
  c->setTotalMass(data["num"].toNumber());
  // The row is refilled from the cart, so it shows the mass the cart holds rather than the one
  // asked for.
  if (auto m = c->userMass()) R::setValue(dp[0], *m);
}

void QxCarPopup::resetClick(platform::display::Event*) {
  // An unchanged cart is not written to.
  if (auto c = car(); c && R::massOf(c->allBody()) != boundMass) c->setTotalMass(boundMass);
  R::setValue(dp[0], std::clamp(boundMass, QxCar::kMinMass, QxCar::kMaxMass));
  update(false);
}

}  // namespace mech
