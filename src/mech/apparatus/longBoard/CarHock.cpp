/*
 * Makes a hook that is neither sliced nor saved, and adds its callback type after the base init.
 */
#include "mech/apparatus/longBoard/CarHock.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

CarHock::CarHock() : HockBase(0, 0, 30, 30) {
  setAllowSlice(false);
  setAllowSaveData(false);
}

void CarHock::init() {
  HockBase::init();
  MechanicsBase::addCbType(CallbackTypeStr::PULLEY_TICK_CAR());
}

}  // namespace mech
