/*
 * Sets up a steel picture hook of the type SPRING_HOOK, which both LaHook and SpringTopHock have
 * in their listening lists.
 */
#include "mech/view/sprintTool/SpringHook.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<SpringHook> SpringHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<SpringHook>(new SpringHook(std::move(skin)));
}

SpringHook::SpringHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin)) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  setConnectPosition({0, 21});
  // This limit belongs to this hook's own setup; SpringTopHock's constructor sets none.
  setJointMaxForce(25);
  setHookType(CallbackTypeStr::SPRING_HOOK(), true);
}

}  // namespace mech
