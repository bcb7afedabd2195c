/*
 * Runs a beam balance as a physics model with pictures that follow it. init makes the pictures
 * first, because their measured sizes shape the rider and the nuts, then pins a beam body to the
 * stand and hangs two pans from it. A drag or a restored record goes through the same setters,
 * which move the beam's shape, the stored place and the picture together. The world's steps turn
 * the beam, and update copies its rotation and the pans' heights back to the pictures.
 */
#include "mech/apparatus/balance/Balance.h"

#include <algorithm>
#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/util/NutPicture.h"
#include "mech/apparatus/balance/BalanceReading.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using balance::BalanceReading;

namespace {

// The layer set of the stand, the beam and the posts: bodies of the
// default layer pass through them and rest on the trays.
const std::vector<int> kOwnLayer{4};
// Beam assembly, pans, springs (px in balance coordinates).
constexpr double kAssemblyY = 60, kScaleY = 55, kNutY = 24, kPanX = 212, kPivotY = 80, kSpringY = 175;
// With the beam level a pan hangs at kPivotY, 80, so its spring spans 175 − 80 = 95 px, 5 more
// than kSpringMax. If one pan sinks 5 px, its spring is back at the limit of 90 while the other is
// stretched to 100, which pulls the beam towards level.
constexpr double kSpringMin = 70, kSpringMax = 90, kSpringHz = 0.9, kSpringDamping = 0.1;
constexpr double kBarW = 362, kBarH = 38, kBlockW = 50;
constexpr double kRiderGripW = 60, kRiderGripH = 90, kNutGripW = 60, kNutGripH = 46;

std::shared_ptr<phys::Shape> layered(std::shared_ptr<phys::Shape> s) {
  if (s) BodyUtil::setShapeGroup(*s, kOwnLayer);
  return s;
}

std::shared_ptr<phys::Shape> box(double w, double h, phys::Vec2 at) {
  return phys::Shape::box(w, h, at, 0, phys::Material::defaults());
}

}  // namespace

std::shared_ptr<Balance> Balance::create() { return std::shared_ptr<Balance>(new Balance()); }

Balance::Balance() {
  setAllowSlice(false);
  setAllowRotation(false);
  setCannotSystemDrag(true);
  _dragRect = Rectangle{-379, -200, 760, 430};
}

double Balance::tilt() const {
  return _gangBody && _body ? _gangBody->rotation() - _body->rotation() : 0;
}

// The column covers y −182 to 52 and the stem 105 to 175. The level beam, 38 px high around y 80,
// spans 61 to 99 in the gap between them.
void Balance::createShape() {
  _body->addShape(phys::Shape::box(30, 30, {}, 0, MaterialUtil::getMaterial(MaterialUtil::AL)));
  _body->addShape(box(583, 27, {0, 189}));
  _body->addShape(box(73, 234, {0, -65}));
  _body->addShape(box(50, 70, {0, 140}));
}

// The own layer is set after the base filter so that it is the one the stand's shapes keep.
void Balance::createFilter() {
  MechanicsBase::createFilter();
  for (auto& s : _body->shapes()) layered(s);
}

// The beam and pans are built only when the base call has just made the stand's body; a repeated
// call stops after the base init.
void Balance::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  auto& random = platform::core::Random::instance();
  // The rider starts on 0 g, as a weighing begins; only the nuts are off.
  _youbiaoX = BalanceReading::kRiderMin;
  _luomuX = kRightNutMin + random.uniform01() * (kRightNutMax - kRightNutMin);
  _luomu2X = kLeftNutMin + random.uniform01() * (kLeftNutMax - kLeftNutMin);
  buildParts();

  // The beam and the pans, with the rider and the nuts where they were just placed.
  const phys::Vec2 at = _body->position();
  // The beam at y 20 and the pans at y 50 are only starting places; the joints below draw them to
  // the pivot at y 80 once the world steps.
  _gangBody = phys::Body::create(phys::BodyType::Dynamic, at + phys::Vec2{0, 20});
  _gangBody->addShape(layered(box(kBarW, kBarH, {})));
  // The rider's mass follows its area, so the extra 10 px counts in the reading. With a 30 px
  // picture and 7 by 21 px nuts, the rider has 1520 of 17470 px² in all, and its full travel of
  // 262 px gives 46.5 · 1520 · 262 / (17470 · 212), about 5 g.
  _youbiaoShape = layered(box(riderW_ + 10, kBarH, {_youbiaoX, 0}));
  _luomuShape = layered(box(nutW_, nutH_, {_luomuX, 19}));
  _luomuShapel = layered(box(nutW_, nutH_, {_luomu2X, 19}));
  blockX_ = 2 * (_luomu2X + _luomuX);
  _luomuShape2 = layered(box(kBlockW, kBarH, {blockX_, 0}));
  for (auto& s : {_youbiaoShape, _luomuShape, _luomuShapel, _luomuShape2}) _gangBody->addShape(s);
  world().addBody(_gangBody);
  auto pivot = phys::PivotJoint::create(_body, _gangBody, {0, kPivotY}, {0, 0});
  world().addConstraint(pivot);
  _bodyJoints.push_back(pivot);
  for (double side : {-1.0, 1.0}) {
    auto pan = phys::Body::create(phys::BodyType::Dynamic, at + phys::Vec2{side * kPanX, 50});
    pan->addShape(layered(box(50, 133, {0, 7})));
    // The tray and its two lips stay out of the own layer so that they can carry loads. The lips
    // reach y −105, 8.5 px above the tray's top at −96.5, which hinders a load from sliding off
    // the ends.
    pan->addShape(box(290, 27, {0, -83}));
    pan->addShape(box(20, 40, {140, -85}));
    pan->addShape(box(20, 40, {-140, -85}));
    // Without this the pan could swing round its single hanging pivot and tip its tray.
    pan->setAllowRotation(false);
    world().addBody(pan);
    auto hang = phys::PivotJoint::create(_gangBody, pan, {side * kPanX, 0}, {0, 0});
    world().addConstraint(hang);
    auto spring = phys::DistanceJoint::create(pan, _body, {0, 0}, {side * kPanX, kSpringY}, kSpringMin, kSpringMax);
    spring->stiff = false;
    spring->frequency = kSpringHz;
    spring->damping = kSpringDamping;
    world().addConstraint(spring);
    _bodyJoints.push_back(hang);
    _bodyJoints.push_back(spring);
    (side < 0 ? _lbody : _rbody) = pan;
  }

  std::weak_ptr<Balance> weak = std::static_pointer_cast<Balance>(shared_from_this());
  // Registered before the pan listener, so that stopImmediatePropagation in onPieceTouch keeps a
  // drag of the rider or a nut from reaching onPanTouch and welding the loads.
  pieceListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onPieceTouch(e);
  });
  _body->setAllowRotation(false);
  _gangBody->setGravMass(BalanceReading::kGravMass);
  _body->setType(phys::BodyType::Kinematic);
  panListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onPanTouch(e);
  });
}

void Balance::buildParts() {
  auto centred = [](const std::shared_ptr<display::DisplayObject>& p) {
    p->setPivotX(p->width() / 2);
    p->setPivotY(p->height() / 2);
    return p;
  };
  addChild(centred(ImageUtil::pictureOr(kAtlas, "pan", 120, 364)));
  auto bot = ImageUtil::pictureOr(kAtlas, "bot", 583, 28);
  bot->setX(-bot->width() / 2 + 1.5);
  bot->setY(175);
  addChild(bot);
  for (double side : {-1.0, 1.0}) {
    auto holder = display::Sprite::create();
    holder->addChild(centred(ImageUtil::pictureOr(kAtlas, "left", 300, 240)));
    holder->setX(side * kPanX);
    holder->setY(kPivotY - 30 + 12);
    addChild(holder);
    (side < 0 ? _left : _right) = holder;
  }
  _zhen = display::Sprite::create();
  _zhen->setY(kAssemblyY);
  auto pointer = ImageUtil::pictureOr(kAtlas, "zhen", 10, 150);
  pointer->setX(-pointer->width() / 2);
  pointer->setY(-pointer->height());
  _zhen->addChild(pointer);
  auto gang = ImageUtil::pictureOr(kAtlas, "gang", 740, 56);
  gang->setX(-gang->width() / 2);
  gang->setY(-20);
  _zhen->addChild(gang);
  auto scale = centred(ImageUtil::pictureOr(kAtlas, "biaochi", 300, 32));
  scale->setY(kScaleY);
  _zhen->addChild(scale);

  _youbiao = display::Sprite::create();
  auto rider = centred(ImageUtil::pictureOr(kAtlas, "youbiao", 30, 40));
  riderW_ = rider->width();
  _youbiao->addChild(rider);
  _youbiao->addChild(NutPicture::touchArea(kRiderGripW, kRiderGripH));
  _youbiao->setX(_youbiaoX);
  _youbiao->setY(_youbiaoY);
  _zhen->addChild(_youbiao);

  for (bool right : {true, false}) {
    auto holder = display::Sprite::create();
    auto picture = NutPicture::make(kAtlas, nutW_, nutH_);
    auto face = picture.face;
    auto clip = picture.clip;
    // The picture's real size replaces the 7 by 21 px defaults; init then cuts the nut shapes to
    // it.
    nutW_ = face->width();
    nutH_ = face->height();
    if (!right) {
      face->setRotation(M_PI);  // the mirrored nut
      face->setX(nutW_ / 2);
      face->setY(nutH_ / 2);
    }
    holder->addChild(face);
    holder->addChild(NutPicture::touchArea(kNutGripW, kNutGripH));
    holder->setX(right ? _luomuX : _luomu2X);
    holder->setY(kNutY);
    _zhen->addChild(holder);
    (right ? _luomu : _luomu2) = holder;
    (right ? clipRight_ : clipLeft_) = clip;
  }
  addChild(_zhen);
}

double Balance::shapesMass() const {
  double m = 0;
  if (_gangBody)
    for (auto& s : _gangBody->shapes()) m += s->mass();
  return m;
}

double Balance::riderGrams() const {
  return BalanceReading::grams(_youbiaoX, _youbiaoShape ? _youbiaoShape->mass() : 0, shapesMass());
}

double Balance::riderXFor(double grams) const {
  return BalanceReading::riderX(grams, _youbiaoShape ? _youbiaoShape->mass() : 0, shapesMass());
}

// Keeps the block at twice the sum of the nuts' places, so it magnifies their effect. Nuts at 330
// and −310 put it at 40; moving the right one on to 340 makes that 60, a shift of 20 px for 10 px
// of nut. Nuts equally far from the pivot leave it centred.
void Balance::placeBlock() {
  if (!_luomuShape2 || !_gangBody) return;
  const double want = 2 * (_luomu2X + _luomuX);
  _luomuShape2->translate({want - blockX_, 0});
  blockX_ = want;
}

// The shape can only be shifted, so _youbiaoX must still hold its old place when the difference is
// taken. From −117, a request for 200 is clamped to 145 and shifts the shape by 262. NaN is turned
// away first because std::clamp would let it through.
void Balance::setRiderX(double x) {
  if (!std::isfinite(x)) return;
  x = std::clamp(x, BalanceReading::kRiderMin, BalanceReading::kRiderMax);
  if (_youbiaoShape) _youbiaoShape->translate({x - _youbiaoX, 0});
  _youbiaoX = x;
  if (_youbiao) _youbiao->setX(x);
}

void Balance::setRightNutX(double x) {
  if (!std::isfinite(x)) return;
  x = std::clamp(x, kRightNutMin, kRightNutMax);
  if (_luomuShape) _luomuShape->translate({x - _luomuX, 0});
  _luomuX = x;
  if (_luomu) _luomu->setX(x);
  placeBlock();
}

void Balance::setLeftNutX(double x) {
  if (!std::isfinite(x)) return;
  x = std::clamp(x, kLeftNutMin, kLeftNutMax);
  if (_luomuShapel) _luomuShapel->translate({x - _luomu2X, 0});
  _luomu2X = x;
  if (_luomu2) _luomu2->setX(x);
  placeBlock();
}

// The piece is chosen when the touch begins and kept until it ends, so a finger that slips off the
// rider goes on moving it. The finger's place is read in the beam picture's own coordinates, which
// makes x the distance along the beam even when it is tilted.
void Balance::onPieceTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te || !_zhen) return;
  if (te->getTouch(*this, display::TouchPhase::Began)) {
    moving_ = te->getTouch(*_youbiao, display::TouchPhase::Began)  ? Moving::Rider
              : te->getTouch(*_luomu, display::TouchPhase::Began)  ? Moving::RightNut
              : te->getTouch(*_luomu2, display::TouchPhase::Began) ? Moving::LeftNut
                                                                  : Moving::None;
    if (moving_ != Moving::None) event.stopImmediatePropagation();
    return;
  }
  if (moving_ == Moving::None) return;
  auto t = te->getTouch(*this);
  if (!t) return;
  event.stopImmediatePropagation();
  if (t->phase() == display::TouchPhase::Ended) {
    moving_ = Moving::None;
    return;
  }
  if (t->phase() != display::TouchPhase::Moved) return;
  const double x = t->getLocation(*_zhen).x;
  switch (moving_) {
    case Moving::Rider:
      setRiderX(x);
      break;
    case Moving::RightNut: {
      // Clamped before the comparison so that the nut's clip steps only when the nut moves: at
      // 360, a pull to 400 gives 360 again and no step.
      const double to = std::clamp(x, kRightNutMin, kRightNutMax);
      if (to != _luomuX) NutPicture::step(clipRight_.get(), to > _luomuX);
      setRightNutX(to);
      break;
    }
    case Moving::LeftNut: {
      const double to = std::clamp(x, kLeftNutMin, kLeftNutMax);
      if (to != _luomu2X) NutPicture::step(clipLeft_.get(), to < _luomu2X);  // the clip is mirrored
      setLeftNutX(to);
      break;
    }
    case Moving::None:
      break;
  }
}

void Balance::onPanTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te || !_body || !_body->world()) return;
  if (te->getTouch(*this, display::TouchPhase::Began)) {
    releasePans();
    std::vector<std::shared_ptr<phys::Body>> loads;
    // A body that touches both pans is reported for each of them; the search keeps it from being
    // welded twice.
    for (auto& pan : {_lbody, _rbody})
      for (auto& b : BodyUtil::getAllCollisionBodys(pan))
        if (std::find(loads.begin(), loads.end(), b) == loads.end()) loads.push_back(b);
    for (auto& b : loads)
      jarr.push_back(JointUtil::createWeldJoint(_body, b, _body->worldPointToLocal(b->position()), {0, 0}));
  } else if (te->getTouch(*this, display::TouchPhase::Ended)) {
    releasePans();
  }
}

void Balance::releasePans() {
  for (auto& weld : jarr)
    if (weld && weld->world()) weld->world()->removeConstraint(weld);
  jarr.clear();
}

void Balance::update() {
  MechanicsBase::update();
  if (!_gangBody || !_body) return;
  _zhen->setRotation(_gangBody->rotation());
  // The same 12 px offset as in buildParts: a pan starting at y 50 is drawn at 62, which is
  // kPivotY − 30 + 12.
  _left->setY(_lbody->position().y - _body->position().y + 12);
  _right->setY(_rbody->position().y - _body->position().y + 12);
}

// The welds, joints and bodies are taken out of the world before the base tears down the stand
// they are tied to. A joint that has already left the world is skipped, and a balance that was
// never built has no beam and skips the whole block.
void Balance::destory() {
  releasePans();
  if (pieceListener_) removeEventListener(display::TouchEvent::TOUCH, pieceListener_);
  if (panListener_) removeEventListener(display::TouchEvent::TOUCH, panListener_);
  pieceListener_ = panListener_ = 0;
  if (auto* w = _gangBody ? _gangBody->world() : nullptr) {
    for (auto& j : _bodyJoints)
      if (j->world()) w->removeConstraint(j);
    // Anything else still holding these bodies goes with them.
    for (auto& b : {_gangBody, _lbody, _rbody}) w->removeBodyWithJoints(b);
  }
  _bodyJoints.clear();
  MechanicsBase::destory();
}

Balance::Value Balance::getData() {
  Value r = MechanicsBase::getData();
  r["_youbiaox"] = _youbiaoX;
  r["_youbiaoy"] = _youbiaoY;
  r["_luomu0x"] = _luomuX;
  r["_luomu2x"] = _luomu2X;
  return r;
}

void Balance::setData(const Value& record) {
  MechanicsBase::setData(record);
  if (!_body || !record.isObject()) return;
  if (record["_youbiaox"].isNumber()) setRiderX(record["_youbiaox"].toNumber());
  const double y = record["_youbiaoy"].toNumber();
  // The rider's y belongs to its picture alone; the beam's shape stays at y 0, so this value has
  // no effect on the weighing.
  if (std::isfinite(y) && _youbiao) {
    _youbiaoY = std::clamp(y, 0.0, 110.0);
    _youbiao->setY(_youbiaoY);
  }
  if (record["_luomu0x"].isNumber()) setRightNutX(record["_luomu0x"].toNumber());
  if (record["_luomu2x"].isNumber()) setLeftNutX(record["_luomu2x"].toNumber());
}

}  // namespace mech
