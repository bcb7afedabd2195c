/*
 * Configures PictureHook with the turning lock on; as the Look gives no joint, the connect
 * position stays as the hook base has it.
 */
#include "mech/hook/LeverHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<LeverHook> LeverHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<LeverHook>(new LeverHook(std::move(skin)));
}

LeverHook::LeverHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin),
                  {.rotationLocked = true, .hookType = CallbackTypeStr::LEVER_HOOK_GOU(), .general = true}) {}

}  // namespace mech
