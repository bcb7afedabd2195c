/*
 * A steel hook of the HOOK_TOP_GOU type, with general listening.
 */
#include "mech/view/gouSpring/GouSTop.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<GouSTop> GouSTop::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<GouSTop>(new GouSTop(std::move(skin)));
}

GouSTop::GouSTop(std::shared_ptr<platform::display::DisplayObject> skin) : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  // Three px left of the centre and six inside the top edge; a height of 40 gives (-3, -14).
  setConnectPosition({-3, -skinHeight() / 2 + 6});
  setHookType(CallbackTypeStr::HOOK_TOP_GOU(), true);
}

}  // namespace mech
