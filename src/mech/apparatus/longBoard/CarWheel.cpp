#include "mech/apparatus/longBoard/CarWheel.h"

#include "mech/util/CallbackTypeStr.h"

namespace mech {

std::shared_ptr<CarWheel> CarWheel::create(const std::shared_ptr<platform::display::Image>& skin) {
  return std::shared_ptr<CarWheel>(new CarWheel(skin));
}

CarWheel::CarWheel(const std::shared_ptr<platform::display::Image>& skin) : Circle(0, 0, kRadius) {
  if (skin) addChild(skin);
  setAllowSlice(false);
  setAllowSaveData(false);
}

void CarWheel::init() {
  Circle::init();
  addCbType(CallbackTypeStr::QX_CAR_WHEEL());
  // A school trolley's plastic wheel keeps its mass near the hub: its spin
  // takes about a third of what a solid disc's would.
  if (auto b = body()) b->setInertiaScale(kInertiaScale);
}

}  // namespace mech
