/*
 * Builds the knob from atlas pictures and turns its dial to a given value. The dial is a sprite of
 * its own, so it can turn while the rest stays still, and it holds no value beyond its rotation.
 */
#include "mech/apparatus/resonance/SpringSyBtn.h"

#include <numbers>

#include "physics/manager/RManager.h"
#include "physics/manager/ThermalTextureStr.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<SpringSyBtn> SpringSyBtn::create() {
  auto b = std::shared_ptr<SpringSyBtn>(new SpringSyBtn());
  auto& manager = physics::RManager::getInstance();
  const char* atlas = physics::ThermalTextureStr::SPRING_SYSTEM;
  b->addChild(manager.getImage(atlas, "btn"));
  b->dial_ = display::Sprite::create();
  b->dial_->setX(30);
  b->dial_->setY(-157);
  auto back = manager.getImage(atlas, "btnback");
  back->setX(-131);
  back->setY(-13);
  b->dial_->addChild(back);
  b->addChild(b->dial_);
  b->window_ = display::Canvas::create();
  auto& g = b->window_->graphics();
  g.beginFill(0xFFFFFF, 1);
  g.drawPolygon({{7, 0}, {30, 0}, {34, 37}, {22, 41}, {0, 37}});
  g.endFill();
  b->window_->setX(5);
  b->window_->setY(10);
  b->addChild(b->window_);
  // The window is a child of the knob and not of the dial, so the visible cut-out stays in place
  // while the dial turns behind it.
  b->dial_->setMask(b->window_);
  b->area_ = display::Quad::create(80, 80, 0xFFFFFF);
  b->area_->setAlpha(0);
  b->area_->setX(-15);
  b->area_->setY(-15);
  b->addChild(b->area_);
  return b;
}

// Rotation is in radians: 50 gives −15°, about −0.262.
void SpringSyBtn::show(double value) { dial_->setRotation(-value * cLen / 100 * std::numbers::pi / 180); }

double SpringSyBtn::dialDegrees() const { return dial_->rotation() * 180 / std::numbers::pi; }

}  // namespace mech
