/*
 * Holds what the settings controls show and reports changes through PhysicsFacade notifications.
 * Each setter compares first, stores second and sends last, so a handler that puts the same value
 * back finds no change and ends there.
 */
#include "mech/view/MechanicsSetView.h"

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/model/MechStr.h"
#include "physics/PhysicsFacade.h"

namespace mech {

std::shared_ptr<MechanicsSetView> MechanicsSetView::create() {
  return std::shared_ptr<MechanicsSetView>(new MechanicsSetView());
}

MechanicsSetView::MechanicsSetView() {
  setName("MechanicsSetView");
  // The air-resistance row starts with the world's state.
  airFriction_ = MechEngine::getInstance().initialised() && MechEngine::getInstance().getWorldDragEnabled();
}

void MechanicsSetView::setGravityValue(double g) {
  // A NaN would pass through std::clamp and compare unequal to gravity_, so it has to stop here.
  if (!std::isfinite(g)) return;
  // The slider's step, written as tenths so 4.9 stays 4.9.
  double shown = std::round(std::clamp(g, 0.0, kGravityMax) / kGravityStep) / 10.0;
  // Compared after snapping: 9.83 becomes 98 steps and then 9.8, so a shown 9.8 sends nothing; 25
  // is clamped and shown as 20.
  if (shown == gravity_) return;
  gravity_ = shown;
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::SET_GRAVITY_COMMAND, shown);
}

void MechanicsSetView::setUseAirFriction(bool on) {
  if (on == airFriction_) return;
  airFriction_ = on;
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::CHNAGE_WORLD_DRAG_ENABLED, on);
}

void MechanicsSetView::setUseForceAnalysis(bool on) {
  if (on == forceAnalysis_) return;
  forceAnalysis_ = on;
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::ENABLE_FORCE_ANALYSIS_COMMAND, on);
}

}  // namespace mech
