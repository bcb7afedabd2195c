/*
 * Sets up a picture hook that connects near the lower edge of its centred skin and listens for six
 * hook types.
 */
#include "mech/view/pulley/LaHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<LaHook> LaHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<LaHook>(new LaHook(std::move(skin)));
}

LaHook::LaHook(std::shared_ptr<platform::display::DisplayObject> skin) : PictureHook(std::move(skin)) {
  centreSkin();
  // Measured from the centre, half the height is the lower edge: a skin 40 high gives y = 20 - 6 =
  // 14.
  setConnectPosition({0, skinHeight() / 2 - 6});
  setRotationLocked(true);
  setHookType(CallbackTypeStr::LA_HOOK(), false);
  setListensFor({CallbackTypeStr::HOOK_TOP_GOU(), CallbackTypeStr::WOOD_HOOK_GOU(),
                 CallbackTypeStr::ALUMINUM_BLOCK(), CallbackTypeStr::PLASTICPLATE_HOOK(),
                 CallbackTypeStr::WEIGHT_HOCK(), CallbackTypeStr::SPRING_HOOK()});
}

}  // namespace mech
