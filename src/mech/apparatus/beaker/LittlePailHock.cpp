/*
 * Sets up a PictureHook without a picture as the pail's half of a matching pair.
 */
#include "mech/apparatus/beaker/LittlePailHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"

namespace mech {

std::shared_ptr<LittlePailHock> LittlePailHock::create() {
  return std::shared_ptr<LittlePailHock>(new LittlePailHock());
}

// This hookType must stay in OverflowCupHock's listensFor, and that hook's type in the list here,
// for both sides to match.
LittlePailHock::LittlePailHock()
    : PictureHook(nullptr, {.size = platform::phys::Vec2{40, 20},
                            .face = true,
                            .centred = true,
                            .material = MaterialUtil::WOOD,
                            .hookType = CallbackTypeStr::LITTLE_PAIL_HOCK(),
                            .listensFor = {CallbackTypeStr::OVERFLOW_CUP_HOCK()}}) {}

}  // namespace mech
