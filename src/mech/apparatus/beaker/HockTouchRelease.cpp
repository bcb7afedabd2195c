/*
 * Ties a hook's joint to its vessel's drag events, catching the hook weakly so the listeners don't
 * keep it alive.
 */
#include "mech/apparatus/beaker/HockTouchRelease.h"

#include "mech/event/DragEvent.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace mech {

void HockTouchRelease::start(MechanicsBase& vessel, const std::shared_ptr<HockBase>& hook) {
  hook_ = hook;
  std::weak_ptr<HockBase> weak = hook;
  auto takeOut = [weak](platform::display::Event&) {
    auto h = weak.lock();
    // The joint may already be out of the world, so both it and its world are tested.
    auto j = h ? h->getJoint() : nullptr;
    if (j && j->world()) j->world()->removeConstraint(j);
  };
  vessel.addEventListener(DragEvent::BEGIN, takeOut);
  vessel.addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto h = weak.lock(); h && h->isUseing) h->unlockJoint0();
  });
  listening_ = true;
}

void HockTouchRelease::stop(MechanicsBase& vessel) {
  // Makes a stop without a start, or a second stop, do nothing.
  if (!listening_) return;
  vessel.removeEventListeners(DragEvent::BEGIN);
  vessel.removeEventListeners(DragEvent::END);
  listening_ = false;
}

}  // namespace mech
