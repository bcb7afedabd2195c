#include "mech/apparatus/dryingBarrel/DryingBarrel.h"

#include "physics/manager/ThermalTextureStr.h"
#include "platform/display/Canvas.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<DryingBarrel> DryingBarrel::create() {
  auto d = std::shared_ptr<DryingBarrel>(new DryingBarrel());
  d->build();
  return d;
}

DryingBarrel::DryingBarrel() = default;

void DryingBarrel::build() {
  auto mc = ImageUtil::clipOr(getTextures(physics::ThermalTextureStr::DRYING_BARREL, "shuai"));
  // The stand the barrel turns on, under its clip: no control, so a double
  // tap on it reaches the bench while a tap on the barrel still toggles.
  stand_ = display::Canvas::create();
  // Without its pictures (an atlas missing) the stand is all there is.
  const bool pictured = mc->width() > 1;  // a stand-in clip is 1 × 1
  const double w = pictured ? mc->width() : kStandWidth, h = pictured ? mc->height() : 0;
  auto& g = stand_->graphics();
  g.beginFill(kStandColour);
  // Tucked a little under the barrel's foot.
  g.drawRoundRect(w * 0.12, h - kStandTuck, w * 0.76, kStandHeight, kStandHeight / 2);
  g.endFill();
  g.beginFill(kStandEdge);
  g.drawRect(w * 0.16, h - kStandTuck + kStandHeight - 6, w * 0.68, 6);
  g.endFill();
  addChild(stand_);
  addChild(mc);
  loop_ = std::make_unique<TapLoop>(mc);
}

void DryingBarrel::added(display::Event&) { loop_->attach(loop_->clip()); }

void DryingBarrel::removed(display::Event& event) {
  loop_->detach();
  EABase::removed(event);
}

}  // namespace mech
