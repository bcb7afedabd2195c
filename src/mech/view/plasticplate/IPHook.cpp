/*
 * Builds a hook from an alpha-0 square. The base gets a null skin, so the constructor itself sets
 * _skin, the child and the size.
 */
#include "mech/view/plasticplate/IPHook.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "platform/display/Image.h"

namespace mech {

std::shared_ptr<IPHook> IPHook::create() { return std::shared_ptr<IPHook>(new IPHook()); }

IPHook::IPHook() : PictureHook(nullptr) {
  auto face = ImageUtil::getRectImage(30, 30, 0xFF0000);
  face->setAlpha(0);
  // 7.5 is a quarter of the side, so the square reaches from -7.5 to 22.5 around the origin.
  face->setPivotX(7.5);
  face->setPivotY(7.5);
  _skin = face;
  addChild(face);
  _width = 30;
  _height = 30;
  setAllowSaveData(false);
  setHookType(CallbackTypeStr::PLASTICPLATE_HOOK(), true);
}

}  // namespace mech
