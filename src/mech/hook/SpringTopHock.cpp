/*
 * Only configures PictureHook, naming a single kind of partner to listen for.
 */
#include "mech/hook/SpringTopHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<SpringTopHock> SpringTopHock::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<SpringTopHock>(new SpringTopHock(std::move(skin)));
}

// With from set to Top, the joint's 6 px count down from the picture's upper edge instead of its
// centre, so the point keeps that distance when the picture's height changes.
SpringTopHock::SpringTopHock(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.centred = true,
                                    .material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{-3, 6},
                                    .from = From::Top,
                                    .hookType = CallbackTypeStr::SPRING_TOP_HOCK(),
                                    .listensFor = {CallbackTypeStr::SPRING_HOOK()}}) {}

}  // namespace mech
