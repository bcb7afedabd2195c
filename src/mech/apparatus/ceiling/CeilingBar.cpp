/*
 * Builds a bar with a hook joined to it. init() makes the bar's body and then calls buildHook(),
 * which asks the subclass for the hook, its place and its joint, in that order; destory() takes
 * the joint, the hook and the bar down again.
 */
#include "mech/apparatus/ceiling/CeilingBar.h"

#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

CeilingBar::CeilingBar(Rectangle dragRect, bool rotates) : Box(0, 0, kWidth, kHeight) {
  _material = MaterialUtil::getMaterial(MaterialUtil::AL);
  _dragRect = dragRect;
  setAllowSlice(false);
  setAllowRotation(rotates);
  setHasSkin(false);
  auto bar = ImageUtil::pictureOr(kAtlas, "fcei0000", kWidth, kHeight);
  bar->setPivotX(bar->width() / 2);
  bar->setPivotY(bar->height() / 2);
  bar->setTouchable(false);
  addChild(bar);
}

std::string CeilingBar::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void CeilingBar::init() {
  // Only the call that creates the body sets it up; a repeated init() must not add a second hook.
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  buildHook();
}

void CeilingBar::buildHook() {
  auto picture = ImageUtil::pictureOr(kAtlas, "gou0000", kHookW, kHookH);
  picture->setPivotX(kHookW / 2);
  picture->setPivotY(kHookH / 2);
  gou_ = makeHook(picture);
  const Vec2 at = _body->localPointToWorld(hookAt());
  gou_->setX(at.x);
  gou_->setY(at.y);
  addBody(gou_);
  gou_->init();
  if (!gou_->body()) return;
  // joinHook() measures from the body's position, so the hook must be placed before it is joined.
  gou_->body()->setPosition(at);
  gou_->setRotation(_body->rotation());
  joint_ = joinHook();
}

void CeilingBar::destory() {
  // The joint goes first, before the hook and the bar it links are taken down.
  if (joint_ && joint_->world()) joint_->world()->removeConstraint(joint_);
  joint_.reset();
  if (gou_ && gou_->parent() && gou_->parent() == parent()) removeBody(gou_);
  Box::destory();
}

}  // namespace mech
