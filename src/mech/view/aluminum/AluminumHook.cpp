/*
 * A steel hook that joins near the top of its picture, with general listening switched on.
 */
#include "mech/view/aluminum/AluminumHook.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<AluminumHook> AluminumHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<AluminumHook>(new AluminumHook(std::move(skin)));
}

AluminumHook::AluminumHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  // Six px inside the top edge of a picture centred on the origin: a height of 40 gives y = -14.
  setConnectPosition({0, -skinHeight() / 2 + 6});
  setHookType(CallbackTypeStr::ALUMINUM_BLOCK(), true);
}

}  // namespace mech
