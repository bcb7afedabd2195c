#include "mech/apparatus/lever/TopRule.h"

#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<TopRule> TopRule::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<TopRule>(new TopRule(std::move(skin)));
}

TopRule::TopRule(std::shared_ptr<platform::display::DisplayObject> skin)
    : Box(0, 0, skin ? skin->width() : kWidth, skin ? skin->height() : kHeight) {
  _material = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  setAllowSlice(false);
  setAllowSaveData(false);  // saved through the lever
  if (skin) {
    // With the beam's pivot (340, 18) from the lever's layout the picture
    // spans y −29 … 42 about the bar's centre.
    skin->setY(-11);
    addChild(skin);
  }
}

}  // namespace mech
