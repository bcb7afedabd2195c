/*
 * A steel hook of the HOOK_TOP_GOU type, joining near the top of its picture.
 */
#include "mech/view/hockcode/HockGouTop.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<HockGouTop> HockGouTop::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<HockGouTop>(new HockGouTop(std::move(skin)));
}

HockGouTop::HockGouTop(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  // The base constructor has already stored the skin, so skinHeight() is the picture's height: 40
  // gives (-3, -14).
  setConnectPosition({-3, -skinHeight() / 2 + 6});
  setHookType(CallbackTypeStr::HOOK_TOP_GOU(), true);
}

}  // namespace mech
