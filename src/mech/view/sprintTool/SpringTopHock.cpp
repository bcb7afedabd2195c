/*
 * Sets up a steel hook that connects near the top of its centred picture and listens for
 * SPRING_HOOK alone.
 */
#include "mech/view/sprintTool/SpringTopHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<SpringTopHock> SpringTopHock::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<SpringTopHock>(new SpringTopHock(std::move(skin)));
}

SpringTopHock::SpringTopHock(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  centreSkin();
  // Minus half the height is the upper edge, and 6 more lies inside it: a height of 40 gives -20 +
  // 6 = -14.
  setConnectPosition({-3, -skinHeight() / 2 + 6});
  setHookType(CallbackTypeStr::SPRING_TOP_HOCK(), false);
  setListensFor({CallbackTypeStr::SPRING_HOOK()});
}

}  // namespace mech
