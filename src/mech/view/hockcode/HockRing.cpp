/*
 * A steel hook that shares the HOOK_TOP_GOU type but listens just for the OPTION_TOP types.
 */
#include "mech/view/hockcode/HockRing.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<HockRing> HockRing::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<HockRing>(new HockRing(std::move(skin)));
}

HockRing::HockRing(std::shared_ptr<platform::display::DisplayObject> skin) : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  // A fixed point ten px above the origin, whatever the picture's height.
  setConnectPosition({0, -10});
  setHookType(CallbackTypeStr::HOOK_TOP_GOU(), false);
  // Takes effect because general is false above; PictureHook::createConstraint() ignores this list
  // otherwise.
  setListensFor(CallbackTypeStr::OPTION_TOP());
}

}  // namespace mech
