/*
 * Sets up a hook of fixed size, 40 by 80, whose picture sits in a holder sprite instead of
 * directly on the hook.
 */
#include "mech/view/pulleyComp/PulleyGou.h"

#include "mech/util/CallbackTypeStr.h"
#include "platform/display/Sprite.h"

namespace mech {

std::shared_ptr<PulleyGou> PulleyGou::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<PulleyGou>(new PulleyGou(std::move(skin)));
}

PulleyGou::PulleyGou(std::shared_ptr<platform::display::DisplayObject> skin) : PictureHook(std::move(skin)) {
  _width = 40;
  _height = 80;
  if (_skin) {
    // The base has already taken the skin as a child, so it is moved into the holder; _skin still
    // points at the picture, not at the holder.
    removeChild(_skin.get());
    auto holder = platform::display::Sprite::create();
    _skin->setPivotX(14);
    _skin->setPivotY(6);
    holder->addChild(_skin);
    addChild(holder);
  }
  setConnectPosition({0, 39});
  setRotationLocked(true);
  setHookType(CallbackTypeStr::PULLEY_HOOK(), false);
  // The same types as in LaHook's list, except SPRING_HOOK.
  setListensFor({CallbackTypeStr::HOOK_TOP_GOU(), CallbackTypeStr::WOOD_HOOK_GOU(),
                 CallbackTypeStr::ALUMINUM_BLOCK(), CallbackTypeStr::PLASTICPLATE_HOOK(),
                 CallbackTypeStr::WEIGHT_HOCK()});
}

}  // namespace mech
