/*
 * Builds a rubber-band hook in two steps, the constructor and then init(), and joins its body
 * straight to another hook's body, doing nothing unless both bodies exist.
 */
#include "mech/apparatus/forceParallelogram/BandEndHook.h"

namespace mech {

std::shared_ptr<BandEndHook> BandEndHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  auto hook = std::shared_ptr<BandEndHook>(new BandEndHook(std::move(skin)));
  hook->init();
  return hook;
}

BandEndHook::BandEndHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : RubberBandHock(std::move(skin)) {}

void BandEndHook::holdNow(const std::shared_ptr<HockBase>& other) {
  if (_body && other && other->body()) bindJoint(_body, other->body());
}

}  // namespace mech
