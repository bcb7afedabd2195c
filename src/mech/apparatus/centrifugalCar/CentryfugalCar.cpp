/*
 * Shows a background with a picture sequence over it and leaves tapping and playback to a TapLoop,
 * attached when the car is added to the stage and detached on removal.
 */
#include "mech/apparatus/centrifugalCar/CentryfugalCar.h"

#include "mech/util/BuiltInAtlas.h"
#include "physics/manager/ThermalTextureStr.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr const char* kAtlas = physics::ThermalTextureStr::CENTRYFUGAL_CAR_TEXTURE;
}

std::shared_ptr<CentryfugalCar> CentryfugalCar::create() {
  auto c = std::shared_ptr<CentryfugalCar>(new CentryfugalCar());
  // added() and removed() use the loop that build() makes, so it must run before the car is handed
  // out.
  c->build();
  return c;
}

CentryfugalCar::CentryfugalCar() { BuiltInAtlas::ensure(kAtlas, "bg"); }

void CentryfugalCar::build() {
  bg_ = getImage(kAtlas, "bg");
  addChild(bg_);
  auto mc = ImageUtil::clipOr(getTextures(kAtlas, "car"));
  mc->setY(45);
  addChild(mc);
  loop_ = std::make_unique<TapLoop>(mc);
}

void CentryfugalCar::added(display::Event&) { loop_->attach(shared_from_this()); }

void CentryfugalCar::removed(display::Event& event) {
  loop_->detach();
  EABase::removed(event);
}

}  // namespace mech
