/*
 * Gives hooks their shared set-up: constructors record the size, type and turning lock, and init()
 * and createConstraint() apply them to the body.
 */
#include "mech/view/hockcode/PictureHook.h"

namespace mech {

PictureHook::PictureHook(std::shared_ptr<platform::display::DisplayObject> skin) : _skin(std::move(skin)) {
  if (_skin) {
    _width = _skin->width();
    _height = _skin->height();
    addChild(_skin);
  }
}

void PictureHook::setHookType(platform::phys::CbTypePtr type, bool general) {
  _hookType = std::move(type);
  _general = general;
}

void PictureHook::centreSkin() {
  if (!_skin) return;
  // The pivot is in unscaled units while width() includes the scale: 80 wide at scale 2 gives 20.
  // A scale of 0 would divide by zero, so 1 stands in.
  _skin->setPivotX(_skin->width() / 2 / (_skin->scaleX() != 0 ? _skin->scaleX() : 1));
  _skin->setPivotY(_skin->height() / 2 / (_skin->scaleY() != 0 ? _skin->scaleY() : 1));
  _skin->setX(0);
  _skin->setY(0);
}

void PictureHook::createConstraint() {
  HockBase::createConstraint();
  // Without a body in a world, or without a type, there is nothing to register.
  if (!_body || !_body->world() || !_hookType) return;
  addCbType(_hookType, _general);
  if (!_general && !_listensFor.empty()) createListener({_hookType}, _listensFor);
}

void PictureHook::init() {
  HockBase::init();
  // A lock set before the body existed reaches it here.
  if (_body && _rotationLocked) _body->setAllowRotation(false);
}

void PictureHook::setRotationLocked(bool locked) {
  _rotationLocked = locked;
  if (_body) _body->setAllowRotation(!locked);
}

void PictureHook::setRotation(double angle) {
  if (_body) _body->setRotation(angle);
  DisplayObject::setRotation(angle);
}

}  // namespace mech
