/*
 * Sets up a hook without a picture and, on top of the base's overlap handling, keeps turning
 * whatever partner is bound.
 */
#include "mech/hook/WoodGou.h"

#include <cmath>

#include "mech/util/CallbackTypeStr.h"
#include "platform/phys/InteractionListener.h"

namespace mech {

std::shared_ptr<WoodGou> WoodGou::create() { return std::shared_ptr<WoodGou>(new WoodGou()); }

// The pivot is half the size on both axes, so the two must change together to stay centred.
WoodGou::WoodGou()
    : PictureHook(nullptr, {.size = platform::phys::Vec2{34, 34},
                            .face = true,
                            .pivot = platform::phys::Vec2{17, 17},
                            .hookType = CallbackTypeStr::WOOD_HOOK_GOU(),
                            .listensFor = CallbackTypeStr::OPTION_TOP()}) {}

void WoodGou::handlerInteraction(platform::phys::InteractionCallback& callback) {
  // Runs first so that a partner bound during this very callback is turned at once.
  HockBase::handlerInteraction(callback);
  // A block's hook lies along the pull: its partner hangs across it.
  if (auto partner = bind.lock())
    if (auto b = partner->body()) b->setRotation(-M_PI / 2);
}

}  // namespace mech
