/*
 * Builds an alpha-0 square hook that listens for OPTION_TOP and turns its partner's body when the
 * two interact.
 */
#include "mech/view/wood/WoodGou.h"

#include <cmath>

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "platform/display/Image.h"
#include "platform/phys/InteractionListener.h"

namespace mech {

std::shared_ptr<WoodGou> WoodGou::create() { return std::shared_ptr<WoodGou>(new WoodGou()); }

WoodGou::WoodGou() : PictureHook(nullptr) {
  auto face = ImageUtil::getRectImage(34, 34, 0xFF0000);
  face->setAlpha(0);
  // Half of 34, so the square is centred on the origin.
  face->setPivotX(17);
  face->setPivotY(17);
  _skin = face;
  addChild(face);
  _width = 34;
  _height = 34;
  setHookType(CallbackTypeStr::WOOD_HOOK_GOU(), false);
  setListensFor(CallbackTypeStr::OPTION_TOP());
}

void WoodGou::handlerInteraction(platform::phys::InteractionCallback& callback) {
  // The base handler runs first and bind is read after it. The angle is set, not added, so
  // repeated callbacks leave the partner at the same quarter turn.
  HockBase::handlerInteraction(callback);
  // A block's hook lies along the pull: its partner hangs across it.
  if (auto partner = bind.lock())
    if (auto b = partner->body()) b->setRotation(-M_PI / 2);
}

}  // namespace mech
