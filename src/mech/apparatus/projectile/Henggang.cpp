/*
 * Builds the bar as a box that cannot turn, with a sensor strip along its top, and turns raw
 * touches into plain events its owner can listen to. The skin is attached on construction, while
 * the strip and the touch listener need the body and so wait for init().
 */
#include "mech/apparatus/projectile/Henggang.h"

#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

std::shared_ptr<Henggang> Henggang::create(const std::shared_ptr<display::Image>& skin) {
  return std::shared_ptr<Henggang>(new Henggang(skin));
}

Henggang::Henggang(const std::shared_ptr<display::Image>& skin) : Box(0, 0, kWidth, kHeight), skin_(skin) {
  setAllowSlice(false);
  setAllowPopset(false);
  setAllowRotation(false);
  setAllowSaveData(false);
  setHasSkin(false);
  if (skin_) {
    skin_->setPivotX(skin_->width() / 2);
    skin_->setY(kSkinTop);
    addChild(skin_);
  }
}

Henggang::~Henggang() = default;

void Henggang::init() {
  const bool fresh = !_body;
  Box::init();
  // A repeated init() stops here, so the strip and the listener are added once.
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  _body->setMass(1);
  // Centred at -35 + 10 = -25 and 20 high, the strip spans y -35 to -15, so it stands 10 px above
  // the 50 px box's top at -25.
  auto strip = phys::Shape::box(kWidth, 20, {0, kSkinTop + 10});
  strip->setSensorEnabled(true);
  _body->addShape(strip);
  _body->setMass(1);
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!te) return;
    auto touch = te->getTouch(*this);
    if (!touch) return;
    const char* name = touch->phase() == display::TouchPhase::Began   ? "began"
                       : touch->phase() == display::TouchPhase::Moved ? "moved"
                       : touch->phase() == display::TouchPhase::Ended ? "ended"
                                                                      : nullptr;
    // Other phases, such as hovering, send nothing.
    if (!name) return;
    display::Event out(name);
    dispatchEvent(out);
  });
}

void Henggang::destory() {
  removeEventListeners(display::TouchEvent::TOUCH);
  if (skin_) skin_->removeFromParent();
  Box::destory();
}

}  // namespace mech
