/*
 * Offers a switch for the hook's side and a slider for the mass, and writes each change to the
 * block found in the current shell. Binding a shell caches the block's bodies and their total
 * mass, and the slider and the reset both work from that cache.
 */
#include "mech/apparatus/hookWood/HookWoodPopup.h"

#include <algorithm>

#include "mech/popup/BodyRowRecords.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/apparatus/hookWood/HookWood.h"

namespace mech {

using platform::core::Value;
using R = BodyRowRecords;

void HookWoodPopup::init() {
  dp = {R::toggle("switch_angle", false),
        R::slider(R::MASS, HookWood::kMinMass, HookWood::kMaxMass, HookWood::kMinMass, 0.01, "g")};
  MechanicPopupBase::init();
}

std::shared_ptr<HookWood> HookWoodPopup::block() const { return std::dynamic_pointer_cast<HookWood>(component()); }

void HookWoodPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto b = block();
  bodies = b ? b->allBody() : std::vector<std::shared_ptr<platform::phys::Body>>{};
  boundMass = R::massOf(bodies);
  dp[TOP]["def"] = b && b->isTop();
  R::setValue(dp[MASS], boundMass);
  update(false);
}

void HookWoodPopup::sliderChange(platform::display::Event& event) {
  auto b = block();
  // Nothing is written without a block or while handChange is false.
  if (!b || !handChange) return;
  const Value data = event.data().value();
  const std::string label = R::labelOf(data);
  if (label == dp[TOP]["info"].toString()) {
    const bool on = data["num"].toBool();
    b->setIsTop(on);
    dp[TOP]["def"] = on;
  } else if (label == dp[MASS]["textLeft"].toString()) {
    // Clamping comes before both writes, so the bodies and the row get the same mass.
    const double m = std::clamp(data["num"].toNumber(), HookWood::kMinMass, HookWood::kMaxMass);
    R::shareMass(bodies, m);
    R::setValue(dp[MASS], m);
  }
}

void HookWoodPopup::resetClick(platform::display::Event*) {
  if (auto b = block()) {
    b->setIsTop(false);
    // Masses are shared out again only if the total has changed, so an untouched block keeps its
    // split.
    if (R::massOf(bodies) != boundMass) R::shareMass(bodies, boundMass);
  }
  dp[TOP]["def"] = false;
  R::setValue(dp[MASS], boundMass);
  update(false);
}

}  // namespace mech
