#include "mech/view/pulley/WuHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<WuHook> WuHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<WuHook>(new WuHook(std::move(skin)));
}

WuHook::WuHook(std::shared_ptr<platform::display::DisplayObject> skin) : PictureHook(std::move(skin)) {
  centreSkin();
  setConnectPosition({0, skinHeight() / 2 - 6});
  setRotationLocked(true);
  setHookType(CallbackTypeStr::LA_HOOK(), false);
  setListensFor({CallbackTypeStr::HOOK_TOP_GOU(), CallbackTypeStr::WOOD_HOOK_GOU(),
                 CallbackTypeStr::ALUMINUM_BLOCK(), CallbackTypeStr::PLASTICPLATE_HOOK(),
                 CallbackTypeStr::WEIGHT_HOCK(), CallbackTypeStr::SPRING_HOOK()});
}

}  // namespace mech
