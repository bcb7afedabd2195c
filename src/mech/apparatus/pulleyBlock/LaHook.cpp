/*
 * Supplies one fixed look to the general picture hook, which does the rest; the look is a static
 * function, so it can be read without making a hook.
 */
#include "mech/apparatus/pulleyBlock/LaHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<LaHook> LaHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<LaHook>(new LaHook(std::move(skin)));
}

PictureHook::Look LaHook::look() {
  // The joint's -6 counts from the bottom edge, so it stays inside a picture of another height.
  return {.centred = true,
          .joint = platform::phys::Vec2{0, -6},
          .from = From::Bottom,
          .rotationLocked = true,
          .hookType = CallbackTypeStr::LA_HOOK(),
          .listensFor = {CallbackTypeStr::HOOK_TOP_GOU(), CallbackTypeStr::WOOD_HOOK_GOU(),
                         CallbackTypeStr::ALUMINUM_BLOCK(), CallbackTypeStr::PLASTICPLATE_HOOK(),
                         CallbackTypeStr::WEIGHT_HOCK(), CallbackTypeStr::SPRING_HOOK()}};
}

LaHook::LaHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), look()) {}

}  // namespace mech
