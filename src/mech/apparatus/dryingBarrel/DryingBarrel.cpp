#include "mech/apparatus/dryingBarrel/DryingBarrel.h"

#include "physics/manager/ThermalTextureStr.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<DryingBarrel> DryingBarrel::create() {
  auto d = std::shared_ptr<DryingBarrel>(new DryingBarrel());
  d->build();
  return d;
}

DryingBarrel::DryingBarrel() = default;

void DryingBarrel::build() {
  auto mc = display::MovieClip::create(getTextures(physics::ThermalTextureStr::DRYING_BARREL, "shuai"));
  addChild(mc);
  loop_ = std::make_unique<TapLoop>(mc);
}

void DryingBarrel::added(display::Event&) { loop_->attach(loop_->clip()); }

void DryingBarrel::removed(display::Event& event) {
  loop_->detach();
  EABase::removed(event);
}

}  // namespace mech
