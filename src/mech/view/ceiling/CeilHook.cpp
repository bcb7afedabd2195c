/*
 * A hook with a fixed 50 × 50 body, whatever its picture's size, that the engine may not turn.
 */
#include "mech/view/ceiling/CeilHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<CeilHook> CeilHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<CeilHook>(new CeilHook(std::move(skin)));
}

CeilHook::CeilHook(std::shared_ptr<platform::display::DisplayObject> skin) : PictureHook(std::move(skin)) {
  _width = 50;
  _height = 50;
  // Near the lower edge: a picture 60 high gives y = 24.
  setConnectPosition({0, skinHeight() / 2 - 6});
  // Recorded here and applied to the body by PictureHook::init().
  setRotationLocked(true);
  setHookType(CallbackTypeStr::CEIL_HOOK(), true);
}

}  // namespace mech
