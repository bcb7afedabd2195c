/*
 * Offers the choice of vernier as a single popup row and keeps that row and the caliper in step.
 * Choices go to the caliper through changePrecision(), and load() copies the caliper's precision
 * back into the row.
 */
#include "mech/apparatus/vernierCaliper/VernierCaliperPopup.h"

#include "mech/popup/GroupList3.h"
#include "mech/apparatus/vernierCaliper/VernierCaliper.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

void VernierCaliperPopup::init() {
  Value row = Value::object();
  row["itemType"] = GroupList3::kClassName;
  row["textLeft"] = physics::Locale::getInstance().getProperty("vernier_precision");
  row["group"] = Value::array({"0.1mm", "0.05mm", "0.02mm"});
  row["selectedIndex"] = 0;
  row["canChange"] = true;
  dp = {row};
  MechanicPopupBase::init();
}

std::shared_ptr<VernierCaliper> VernierCaliperPopup::caliper() const {
  return std::dynamic_pointer_cast<VernierCaliper>(component());
}

void VernierCaliperPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  load();
}

void VernierCaliperPopup::load() {
  auto c = caliper();
  // No caliper behind the shell, or no row built yet: nothing to show.
  if (!c || dp.empty()) return;
  dp[0]["selectedIndex"] = c->precision;
  update(false);
}

void VernierCaliperPopup::sliderChange(platform::display::Event& event) {
  auto c = caliper();
  if (!c || !handChanging() || dp.empty()) return;
  const Value data = event.data().value();
  // The row is recognised by its localized text, the same string init() put in textLeft. A
  // negative index means no choice and is dropped.
  if (data["label"].toString() == dp[0]["textLeft"].toString() && data["selected"].toInt() >= 0)
    c->changePrecision(data["selected"].toInt());
}

void VernierCaliperPopup::resetClick(platform::display::Event*) {
  // The caliper changes first, since load() reads its precision back into the row.
  if (auto c = caliper()) c->changePrecision(0);
  load();
}

}  // namespace mech
