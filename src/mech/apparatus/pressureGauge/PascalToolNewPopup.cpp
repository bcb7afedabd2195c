/*
 * Ties one density slider to the gauge that the popup is open for. init() describes the slider in
 * dp, load() copies the gauge's density into it, and sliderChange() carries the user's moves back.
 * gauge() is null when the component is not a PascalToolNew; the methods then leave the density
 * alone.
 */
#include "mech/apparatus/pressureGauge/PascalToolNewPopup.h"

#include <cmath>

#include "mech/apparatus/pressureGauge/PascalReading.h"
#include "mech/apparatus/pressureGauge/PascalToolNew.h"
#include "mech/popup/ItemSlider.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

void PascalToolNewPopup::init() {
  Value density = Value::object();
  density["itemType"] = ItemSlider::kClassName;
  density["textLeft"] = physics::Locale::getInstance().getProperty("liquidDensity");
  density["textRight"] = "g/cm³";
  density["slider"]["min"] = PascalReading::kMinDensity;
  density["slider"]["max"] = PascalReading::kMaxDensity;
  density["slider"]["step"] = 0.01;
  density["slider"]["value"] = PascalReading::kWaterDensity;
  dp = {density};
  MechanicPopupBase::init();
}

std::shared_ptr<PascalToolNew> PascalToolNewPopup::gauge() const {
  return std::dynamic_pointer_cast<PascalToolNew>(component());
}

void PascalToolNewPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  load();
}

void PascalToolNewPopup::load() {
  auto g = gauge();
  // dp[0] exists only after init(), so an empty dp ends the call before it is indexed.
  if (!g || dp.empty()) return;
  dp[0]["slider"]["value"] = g->fluidDensity();
  update(false);
}

void PascalToolNewPopup::sliderChange(platform::display::Event& event) {
  auto g = gauge();
  // Only a change made by hand is written back, so load()'s own refresh cannot set the gauge.
  if (!g || !handChanging() || dp.empty()) return;
  const Value data = event.data().value();
  if (data["label"].toString() != dp[0]["textLeft"].toString()) return;
  const double v = data["num"].toNumber();
  // A non-finite number is dropped; a finite one is clamped, so 1.5 is stored as 1.4.
  if (std::isfinite(v)) g->setFluidDensity(PascalReading::clampDensity(v));
}

void PascalToolNewPopup::resetClick(platform::display::Event*) {
  if (auto g = gauge()) g->setFluidDensity(PascalReading::kWaterDensity);
  load();
}

}  // namespace mech
