/*
 * Configures a PictureHook as the hook at a rope end, with the same pivot (14, 6) as the handle
 * picture in GouCon, so that the two match when one replaces the other.
 */
#include "mech/apparatus/fixedPulley/PulleyGou.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<PulleyGou> PulleyGou::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<PulleyGou>(new PulleyGou(std::move(skin)));
}

// With its rotation locked, the hook takes its angle from FixedPulleyComp::update(), which lines
// it up with the rope.
PulleyGou::PulleyGou(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin),
                  {.size = platform::phys::Vec2{40, 80},
                   .pivot = platform::phys::Vec2{14, 6},
                   .held = true,
                   .joint = platform::phys::Vec2{0, 39},
                   .rotationLocked = true,
                   .hookType = CallbackTypeStr::PULLEY_HOOK(),
                   .listensFor = {CallbackTypeStr::HOOK_TOP_GOU(), CallbackTypeStr::WOOD_HOOK_GOU(),
                                  CallbackTypeStr::ALUMINUM_BLOCK(), CallbackTypeStr::PLASTICPLATE_HOOK(),
                                  CallbackTypeStr::WEIGHT_HOCK()}}) {}

}  // namespace mech
