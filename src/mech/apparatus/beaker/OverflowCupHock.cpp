/*
 * Sets up a PictureHook without a picture as the cup's half of a matching pair.
 */
#include "mech/apparatus/beaker/OverflowCupHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<OverflowCupHock> OverflowCupHock::create() {
  return std::shared_ptr<OverflowCupHock>(new OverflowCupHock());
}

// The type and the listened-for type mirror those in LittlePailHock; a change to either has to be
// made in both classes.
OverflowCupHock::OverflowCupHock()
    : PictureHook(nullptr, {.size = platform::phys::Vec2{40, 20},
                            .face = true,
                            .centred = true,
                            .material = MaterialUtil::WOOD,
                            .hookType = CallbackTypeStr::OVERFLOW_CUP_HOCK(),
                            .listensFor = {CallbackTypeStr::LITTLE_PAIL_HOCK()}}) {}

}  // namespace mech
