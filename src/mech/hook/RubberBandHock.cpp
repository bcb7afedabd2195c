/*
 * Builds a PictureHook from fixed options and adds one step to its set-up, the drag priority mark.
 */
#include "mech/hook/RubberBandHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<RubberBandHock> RubberBandHock::create(
    std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<RubberBandHock>(new RubberBandHock(std::move(skin)));
}

RubberBandHock::RubberBandHock(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .hookType = CallbackTypeStr::RUBBER_BAND_HOCK(),
                                    .general = true}) {}

void RubberBandHock::init() {
  PictureHook::init();
  // Comes after the base set-up because the mark goes on the body, which the set-up has to provide
  // first.
  priorityDrag();
}

}  // namespace mech
