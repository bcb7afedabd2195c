/*
 * Hangs the hook on a fixed-length distance joint and draws that joint as a string. joinHook()
 * sets the length once; update() then follows the simulated hook, redrawing the line and setting
 * the hook's angle.
 */
#include "mech/apparatus/ceiling/Furredceiling.h"

#include <cmath>

#include "mech/joint/JointUtil.h"
#include "platform/phys/DistanceJoint.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

std::shared_ptr<Furredceiling> Furredceiling::create() {
  return std::shared_ptr<Furredceiling>(new Furredceiling());
}

Furredceiling::Furredceiling() : CeilingBar(Rectangle{-70, -135, 135, 300}, false) {
  // The string lies under the bar's picture.
  string_ = platform::display::Canvas::create();
  string_->setTouchable(false);
  addChildAt(string_, 0);
}

std::shared_ptr<PictureHook> Furredceiling::makeHook(std::shared_ptr<platform::display::DisplayObject> picture) {
  return CeilHook::create(std::move(picture));
}

std::shared_ptr<phys::Constraint> Furredceiling::joinHook() {
  auto hook = gou_->body();
  // Half the 35 px picture less 1 px puts this point 16.5 px above the hook's centre; with an
  // unturned bar it lies at (1.5, 115.45) from the bar, giving a length of about 115.46.
  const Vec2 top = hook->position() + Vec2{0, -kHookH / 2 + 1};
  length_ = (top - _body->position()).length();
  auto rod = JointUtil::createDistanceJoint(_body, hook, _body->worldCOM(),
                                            hook->localPointToWorld(hook->localCOM() + Vec2{0, -kRodAbove}),
                                            length_, length_);
  rod->setIgnore(true);
  return rod;
}

void Furredceiling::update() {
  CeilingBar::update();
  auto& g = string_->graphics();
  g.clear();
  if (!_body || !gou_ || !gou_->body()) return;
  auto hook = gou_->body();
  const Vec2 from = _body->localCOM();
  // The string is a child of the bar, so its end is converted to the bar's frame.
  const Vec2 to = _body->worldPointToLocal(hook->localPointToWorld(hook->localCOM() + Vec2{0, -kRodAbove}));
  g.lineStyle(kStringWidth, kStringColour, 1);
  g.moveTo(from.x, from.y);
  g.lineTo(to.x, to.y);
  // Along the string in the world: a hook hanging straight down has rotation 0.
  const Vec2 d = hook->localPointToWorld(hook->localCOM() + Vec2{0, -kRodAbove}) - _body->worldCOM();
  // acos(0) is a quarter turn: a string running 45° down to the right gives 45° - 90° = -45°.
  gou_->setRotation(std::atan2(d.y, d.x) - std::acos(0.0));
}

}  // namespace mech
