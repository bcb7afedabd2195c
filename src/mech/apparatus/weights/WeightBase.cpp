#include "mech/apparatus/weights/WeightBase.h"

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {

// The shares of the picture's width that the cylinder and the knob fill
// (the picture keeps room at its sides, so neighbours in the box's slots do
// not touch), and the knob's share of its height, as the pictures draw them.
constexpr double kBodyWidth = 0.6, kKnobWidth = 0.22, kKnobHeight = 0.22;
// Below the weight's top, where a hook takes it (px).
constexpr double kConnectBelowTop = 5;

PictureHook::Look weightLook() {
  return {.centred = true,
          .material = MaterialUtil::STEEL,
          .joint = phys::Vec2{0, kConnectBelowTop},
          .from = PictureHook::From::Top,
          .rotationLocked = true,
          .hookType = CallbackTypeStr::WEIGHT_HOCK()};
}

}  // namespace

WeightBase::WeightBase(const Kind& kind)
    : PictureHook(ImageUtil::pictureOr(kind.atlas, "wh", kind.width, kind.height), weightLook()), kind_(kind) {
  setAllowSlice(false);
  setCanSelect(false);
  setAllowPopset(true);
  setAllowRotation(false);
  nie = ImageUtil::pictureOr(kind.atlas, "nie", -2 * kind.tweezers.x, 60);
  nie->setX(kind.tweezers.x);
  nie->setY(kind.tweezers.y);
  nie->setVisible(false);
}

void WeightBase::createShape() {
  const double w = _width * kBodyWidth / 2, h = _height / 2;
  const double kw = _width * kKnobWidth / 2, neck = -h + _height * kKnobHeight;
  points = std::vector<phys::Vec2>{{-kw, -h}, {kw, -h}, {kw, neck}, {w, neck},
                                   {w, h},    {-w, h},  {-w, neck}, {-kw, neck}};
  PictureHook::createShape();
  points.reset();  // the class gives the outline; records need not carry it
}

void WeightBase::init() {
  const bool fresh = !_body;
  PictureHook::init();
  // The hook set-up makes every shape a sensor, also on a restore.
  setSensorEnabled(false);
  if (!fresh || !_body) return;
  addChild(nie);
  _body->setMass(kind_.grams);

  std::weak_ptr<WeightBase> weak = std::static_pointer_cast<WeightBase>(shared_from_this());
  carListener_ = phys::InteractionListener::create(
      phys::CbEvent::Begin, phys::InteractionType::Collision, {CallbackTypeStr::QX_CAR()},
      {CallbackTypeStr::WEIGHT_HOCK()}, [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        if (self && &cb.body2 == self->_body.get()) self->onCartBegin(cb.body1);
      });
  addListeners(carListener_);
  touchListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e);
  });
}

void WeightBase::onCartBegin(phys::Body& cart) {
  if (joint || isDrag || !_body || !_body->world()) return;
  // Only a weight coming down onto the cart rides on it.
  if (cart.position().y < _body->position().y) return;
  auto cartBody = std::static_pointer_cast<phys::Body>(cart.shared_from_this());
  const phys::Vec2 at = _body->position() + phys::Vec2{0, _height / 2};
  joint = JointUtil::createWeldJoint(cartBody, _body, cartBody->worldPointToLocal(at), _body->worldPointToLocal(at));
}

void WeightBase::dropCarWeld() {
  if (!joint) return;
  joint->active = false;
  if (joint->world()) joint->world()->removeConstraint(joint);
  joint.reset();
}

void WeightBase::onTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te) return;
  auto t = te->getTouch(*this);
  if (!t) return;
  if (t->phase() == display::TouchPhase::Began) {
    nie->setVisible(true);
    if (joint) {
      dropCarWeld();
      isDrag = true;
    }
    if (isUseing && !bind.expired()) bodyDragBeginHandler();
  } else if (t->phase() == display::TouchPhase::Ended) {
    nie->setVisible(false);
    isDrag = false;
    bodyDragEndHandler();
  }
}

void WeightBase::destory() {
  if (touchListener_) removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  touchListener_ = 0;
  if (carListener_) removeListeners(carListener_);
  carListener_.reset();
  dropCarWeld();
  PictureHook::destory();
}

}  // namespace mech
