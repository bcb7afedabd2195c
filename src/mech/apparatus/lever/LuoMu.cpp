/*
 * Keeps a nut's picture, its shape and its stored place on the rod in step. init() measures the
 * pictures and draws a random start place, and createShape() builds the body's two shapes from
 * those values. After that, drags reach the nut through setLuomuX(), which is also open to outside
 * callers.
 */
#include "mech/apparatus/lever/LuoMu.h"

#include <algorithm>

#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/util/NutPicture.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Shape.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {
// The rod's size and the touch area round the nut (px).
constexpr double kRodW = 112, kRodH = 6, kGripW = 60, kGripH = 90;
constexpr double kRodDensityShare = 0.1;
}  // namespace

std::shared_ptr<LuoMu> LuoMu::create() { return std::shared_ptr<LuoMu>(new LuoMu()); }

LuoMu::LuoMu() {
  _width = kRodW;
  _height = kRodH;
  setAllowSlice(false);
  setAllowRotation(false);
  setAllowSaveData(false);  // saved through the lever
}

void LuoMu::createShape() {
  // A thin threaded rod: a tenth of an aluminium bar's density, so that at
  // the beam's ends it adds little to what the beam turns with.
  auto rod = MaterialUtil::getMaterial(MaterialUtil::AL);
  rod.density *= kRodDensityShare;
  _body->addShape(phys::Shape::box(kRodW, kRodH, {}, 0, rod));
  nutShape_ = phys::Shape::box(nutW_, nutH_, {_luomuX, 0}, 0, phys::Material::defaults());
  _body->addShape(nutShape_);
}

void LuoMu::init() {
  // With a body already there, the pictures, the random place and the touch listener must not be
  // made a second time.
  if (_body) {
    MechanicsBase::init();
    return;
  }
  auto rod = ImageUtil::pictureOr(kAtlas, "luomugan", kRodW, kRodH);
  rod->setPivotX(rod->width() / 2);
  rod->setPivotY(rod->height() / 2);
  addChild(rod);
  nut_ = display::Sprite::create();
  auto picture = NutPicture::make(kAtlas, nutW_, nutH_);
  mc_ = picture.clip;
  nutW_ = picture.face->width();
  nutH_ = picture.face->height();
  nut_->addChild(picture.face);
  nut_->addChild(NutPicture::touchArea(kGripW, kGripH));
  addChild(nut_);
  // With a 112 px rod and a 20 px nut, _maxX is 46 and _minX is −14. Both are set before the base
  // init because createShape() reads the nut's size and place.
  _maxX = (rod->width() - nutW_) / 2;
  _minX = _maxX - kTravel;
  _luomuX = _minX + platform::core::Random::instance().uniform01() * kTravel;
  nut_->setX(_luomuX);
  MechanicsBase::init();
  std::weak_ptr<LuoMu> weak = std::static_pointer_cast<LuoMu>(shared_from_this());
  touchListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e);
  });
}

void LuoMu::setLuomuX(double x) {
  // std::clamp would let NaN through into the shape and the picture.
  if (!std::isfinite(x)) return;
  x = std::clamp(x, _minX, _maxX);
  // The shape moves by the difference, so _luomuX must still hold the old place here: from 10 to
  // 25 it shifts by 15.
  if (nutShape_) nutShape_->translate({x - _luomuX, 0});
  _luomuX = x;
  if (nut_) nut_->setX(x);
}

void LuoMu::onTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te || !nut_) return;
  if (auto began = te->getTouch(*nut_, display::TouchPhase::Began)) {
    moving_ = true;
    event.stopImmediatePropagation();
    return;
  }
  // Later phases are looked up on the whole object, and count only after a touch that began on the
  // nut.
  auto t = te->getTouch(*this);
  if (!t || !moving_) return;
  event.stopImmediatePropagation();
  if (t->phase() == display::TouchPhase::Moved) {
    const double x = std::clamp(t->getLocation(*this).x, _minX, _maxX);
    // The clip's direction comes from comparing with the old place, so this runs before
    // setLuomuX().
    if (x != _luomuX) NutPicture::step(mc_.get(), x > _luomuX);
    setLuomuX(x);
  } else if (t->phase() == display::TouchPhase::Ended) {
    moving_ = false;
  }
}

void LuoMu::destory() {
  if (touchListener_) removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  touchListener_ = 0;
  MechanicsBase::destory();
}

}  // namespace mech
