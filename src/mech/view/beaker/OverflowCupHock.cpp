/*
 * An invisible 40 × 20 hook, the counterpart of LittlePailHock: each listens for the other's type
 * and does without the general listener.
 */
#include "mech/view/beaker/OverflowCupHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/display/Image.h"

namespace mech {

std::shared_ptr<OverflowCupHock> OverflowCupHock::create() {
  return std::shared_ptr<OverflowCupHock>(new OverflowCupHock());
}

OverflowCupHock::OverflowCupHock() : PictureHook(nullptr) {
  auto face = ImageUtil::getRectImage(40, 20, 0xFF0000);
  face->setAlpha(0);
  // Assigned before centreSkin(), which returns early on a null skin; the base constructor was
  // given none to add or measure.
  _skin = face;
  addChild(face);
  centreSkin();
  _width = 40;
  _height = 20;
  _material = MaterialUtil::getMaterial(MaterialUtil::WOOD);
  setHookType(CallbackTypeStr::OVERFLOW_CUP_HOCK(), false);
  setListensFor({CallbackTypeStr::LITTLE_PAIL_HOCK()});
}

}  // namespace mech
