/*
 * Consists of a factory and a set of PictureHook options; all behaviour comes from the base.
 */
#include "mech/hook/SpringHook.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<SpringHook> SpringHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<SpringHook>(new SpringHook(std::move(skin)));
}

// Designated initialisers must follow the declaration order of the options' fields, and a field
// left out keeps its default.
SpringHook::SpringHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{0, 21},
                                    .jointMaxForce = 25,
                                    .hookType = CallbackTypeStr::SPRING_HOOK(),
                                    .general = true}) {}

}  // namespace mech
