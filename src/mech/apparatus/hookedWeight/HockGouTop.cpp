/*
 * Hands a fixed set of hook settings to PictureHook, which supplies the behaviour; the skin is
 * moved through unchecked, so a null one, which is the default of create, reaches that base as it
 * is.
 */
#include "mech/apparatus/hookedWeight/HockGouTop.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<HockGouTop> HockGouTop::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<HockGouTop>(new HockGouTop(std::move(skin)));
}

HockGouTop::HockGouTop(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{-3, 6},
                                    .from = From::Top,
                                    .hookType = CallbackTypeStr::HOOK_TOP_GOU(),
                                    .general = true}) {}

}  // namespace mech
