/*
 * Configures the base hook entirely through its constructor options, with no picture passed in;
 * the constructor is protected, so code outside the class hierarchy gets its hook from create.
 */
#include "mech/apparatus/gravityPlate/IPHook.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<IPHook> IPHook::create() { return std::shared_ptr<IPHook>(new IPHook()); }

IPHook::IPHook()
    : PictureHook(nullptr, {.size = platform::phys::Vec2{30, 30},
                            .face = true,
                            .pivot = platform::phys::Vec2{7.5, 7.5},
                            .hookType = CallbackTypeStr::PLASTICPLATE_HOOK(),
                            .general = true,
                            .saved = false}) {}

}  // namespace mech
