/*
 * Configures PictureHook through one Look and adds no behaviour of its own.
 */
#include "mech/hook/HockGouBottom.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<HockGouBottom> HockGouBottom::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<HockGouBottom>(new HockGouBottom(std::move(skin)));
}

// Y grows downward from the centre: a picture 40 px high has its bottom edge at 20, so the joint
// lies at (0, 14).
HockGouBottom::HockGouBottom(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{0, -6},
                                    .from = From::Bottom,
                                    .hookType = CallbackTypeStr::HOOK_BOTTOM_GOU(),
                                    .general = true}) {}

}  // namespace mech
