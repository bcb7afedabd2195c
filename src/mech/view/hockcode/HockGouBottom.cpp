/*
 * A steel hook that joins near the bottom of its picture, under the HOOK_BOTTOM_GOU type with
 * general listening.
 */
#include "mech/view/hockcode/HockGouBottom.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<HockGouBottom> HockGouBottom::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<HockGouBottom>(new HockGouBottom(std::move(skin)));
}

HockGouBottom::HockGouBottom(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  // Measured from the centre: a height of 40 gives y = 14, six px inside the lower edge.
  setConnectPosition({0, skinHeight() / 2 - 6});
  setHookType(CallbackTypeStr::HOOK_BOTTOM_GOU(), true);
}

}  // namespace mech
