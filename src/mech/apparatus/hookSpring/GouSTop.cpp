/*
 * Builds the steel upper hook from PictureHook settings alone, with its joint measured from the
 * top edge of the picture. The constructor is protected, so the factory is the way in, and it
 * wraps the new hook in a shared pointer at once.
 */
#include "mech/apparatus/hookSpring/GouSTop.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<GouSTop> GouSTop::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<GouSTop>(new GouSTop(std::move(skin)));
}

GouSTop::GouSTop(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{-3, 6},
                                    .from = From::Top,
                                    .hookType = CallbackTypeStr::HOOK_TOP_GOU(),
                                    .general = true}) {}

}  // namespace mech
