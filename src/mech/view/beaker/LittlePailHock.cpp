/*
 * An invisible 40 × 20 hook that listens for the overflow cup's hook type alone; OverflowCupHock
 * listens for this one in return.
 */
#include "mech/view/beaker/LittlePailHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/display/Image.h"

namespace mech {

std::shared_ptr<LittlePailHock> LittlePailHock::create() {
  return std::shared_ptr<LittlePailHock>(new LittlePailHock());
}

LittlePailHock::LittlePailHock() : PictureHook(nullptr) {
  auto face = ImageUtil::getRectImage(40, 20, 0xFF0000);
  face->setAlpha(0);
  // The base got a null skin and measured nothing, so the skin, its centring and the body size are
  // set here by hand.
  _skin = face;
  addChild(face);
  centreSkin();
  _width = 40;
  _height = 20;
  _material = MaterialUtil::getMaterial(MaterialUtil::WOOD);
  setHookType(CallbackTypeStr::LITTLE_PAIL_HOCK(), false);
  setListensFor({CallbackTypeStr::OVERFLOW_CUP_HOCK()});
}

}  // namespace mech
