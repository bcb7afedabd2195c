/*
 * Sets up a picture hook for the block: the picture is moved through create into the base,
 * together with steel as material, a joint point 6 px from the top and the callback type that
 * marks it as a block's hook.
 */
#include "mech/apparatus/aluminumBlock/AluminumHook.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<AluminumHook> AluminumHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<AluminumHook>(new AluminumHook(std::move(skin)));
}

AluminumHook::AluminumHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{0, 6},
                                    .from = From::Top,
                                    .hookType = CallbackTypeStr::ALUMINUM_BLOCK(),
                                    .general = true}) {}

}  // namespace mech
