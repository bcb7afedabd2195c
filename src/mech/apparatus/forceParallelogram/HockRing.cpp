/*
 * Hands PictureHook the fixed settings of a ring's hook: steel, a joint at (0, -10), the type it
 * carries and the types it listens for. Unlike BandEndHook::create(), create() here does not call
 * init() itself.
 */
#include "mech/apparatus/forceParallelogram/HockRing.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<HockRing> HockRing::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<HockRing>(new HockRing(std::move(skin)));
}

HockRing::HockRing(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{0, -10},
                                    .hookType = CallbackTypeStr::HOOK_TOP_GOU(),
                                    .listensFor = CallbackTypeStr::OPTION_TOP()}) {}

}  // namespace mech
