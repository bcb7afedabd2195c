/*
 * Applies a Look to the hook base in two stages. The constructor sets up picture, size, material
 * and joining point and stores the callback settings; createConstraint() registers those once the
 * body is in a world. The turning lock is kept as a flag beside the body, so init() can apply it
 * again.
 */
#include "mech/hook/PictureHook.h"

#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace mech {

PictureHook::PictureHook(std::shared_ptr<platform::display::DisplayObject> skin, const Look& look)
    : _skin(std::move(skin)) {
  // A face needs a size too, and then replaces any picture passed in.
  if (look.face && look.size) {
    auto face = ImageUtil::getRectImage(look.size->x, look.size->y);
    face->setAlpha(0);
    _skin = face;
  } else if (_skin) {
    _width = _skin->width();
    _height = _skin->height();
  }
  if (_skin) {
    if (look.pivot) {
      _skin->setPivotX(look.pivot->x);
      _skin->setPivotY(look.pivot->y);
    }
    // Runs after the explicit pivot and overwrites it when both are set.
    if (look.centred) centreSkin();
    if (look.held) {
      auto holder = platform::display::Sprite::create();
      holder->addChild(_skin);
      addChild(holder);
    } else {
      addChild(_skin);
    }
  }
  if (look.size) {
    _width = look.size->x;
    _height = look.size->y;
  }
  if (look.material) _material = MaterialUtil::getMaterial(look.material);
  if (look.joint) {
    // Measured on the picture, not on look.size: a 40 px picture on a 12 px body still has its top
    // edge at -20.
    const double edge = look.from == From::Top      ? -skinHeight() / 2
                        : look.from == From::Bottom ? skinHeight() / 2
                                                    : 0;
    setConnectPosition({look.joint->x, edge + look.joint->y});
  }
  if (look.rotationLocked) setRotationLocked(true);
  if (look.jointMaxForce) setJointMaxForce(*look.jointMaxForce);
  _hookType = look.hookType;
  _general = look.general;
  _listensFor = look.listensFor;
  if (!look.saved) setAllowSaveData(false);
}

void PictureHook::centreSkin() {
  // width() includes the scale but the pivot does not: 100 px drawn at 0.5 reports 50, and 50 / 2
  // / 0.5 gives 50. A zero scale is taken as 1 to avoid dividing by zero.
  _skin->setPivotX(_skin->width() / 2 / (_skin->scaleX() != 0 ? _skin->scaleX() : 1));
  _skin->setPivotY(_skin->height() / 2 / (_skin->scaleY() != 0 ? _skin->scaleY() : 1));
  _skin->setX(0);
  _skin->setY(0);
}

void PictureHook::createConstraint() {
  HockBase::createConstraint();
  if (!_body || !_body->world() || !_hookType) return;
  addCbType(_hookType, _general);
  // A general hook needs no listener of its own here, as addCbType is told so by its flag.
  if (!_general && !_listensFor.empty()) createListener({_hookType}, _listensFor);
}

void PictureHook::init() {
  HockBase::init();
  // A lock set while there was no body takes effect here.
  if (_body && _rotationLocked) _body->setAllowRotation(false);
}

void PictureHook::setRotationLocked(bool locked) {
  _rotationLocked = locked;
  if (_body) _body->setAllowRotation(!locked);
}

void PictureHook::setRotation(double angle) {
  // Body and view are turned together to stay aligned; without a body just the view turns.
  if (_body) _body->setRotation(angle);
  DisplayObject::setRotation(angle);
}

}  // namespace mech
