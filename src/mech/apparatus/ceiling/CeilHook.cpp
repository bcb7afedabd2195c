/*
 * Configures a PictureHook for the string mount; its behaviour comes from that base class.
 */
#include "mech/apparatus/ceiling/CeilHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<CeilHook> CeilHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<CeilHook>(new CeilHook(std::move(skin)));
}

// Furredceiling::update() sets the angle itself every frame, so the rotation lock must stay:
// without it the physics could turn the hook between those calls.
CeilHook::CeilHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.size = platform::phys::Vec2{50, 50},
                                    .joint = platform::phys::Vec2{0, -6},
                                    .from = From::Bottom,
                                    .rotationLocked = true,
                                    .hookType = CallbackTypeStr::CEIL_HOOK(),
                                    .general = true}) {}

}  // namespace mech
