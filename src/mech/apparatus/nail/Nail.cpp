/*
 * Fixes a small box to the body beneath it with a weld, and carries a hook, welded above its
 * centre, whose rubber bands it counts. init() makes the hook, a collision filter and the drag
 * listeners, then calls driveIn(), which picks the host and makes the weld. Picking the nail up
 * switches that weld off and turns the box into a sensor; dropping it calls driveIn() again and
 * makes it solid. update() repeats driveIn() once on an early frame and shows the band count.
 * hostWeld_ and lifted_ are the state these steps share.
 */
#include "mech/apparatus/nail/Nail.h"

#include <algorithm>

#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/JointView.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/model/Locale.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {
constexpr double kWidth = 20, kHeight = 25, kTouchSide = 40, kTouchDensity = 7.9;
constexpr double kDownY = -30;
}  // namespace

std::shared_ptr<Nail> Nail::create() { return std::shared_ptr<Nail>(new Nail()); }

Nail::Nail() : Box(0, 0, kWidth, kHeight) {
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 1;
  m.rollingFriction = 0;
  _material = m;
  setAllowSlice(false);
  up_ = ImageUtil::pictureOr(kAtlas, "dingup", 40, 78);
  down_ = ImageUtil::pictureOr(kAtlas, "dingdown", 40, 78);
  for (auto& p : {up_, down_}) {
    p->setPivotX(p->width() / 2);
    p->setPivotY(p->height() / 2);
    p->setTouchable(false);
    addChild(p);
  }
  down_->setVisible(false);
  label_ = display::TextField::create(130, 40, "");  // room for the translation
  label_->setFontName("微软雅黑");
  label_->setFontSize(25);
  label_->setColor(0xFFFFFF);
  label_->setAlpha(0.5);
  label_->setX(20);
  label_->setY(-20);
  label_->setTouchable(false);
  label_->setVisible(false);
  addChild(label_);
}

Nail::~Nail() = default;

std::string Nail::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void Nail::createShape() {
  Box::createShape();
  if (!_body) return;
  auto m = _material.value_or(phys::Material::defaults());
  m.density = kTouchDensity;
  // A sensor makes no collision contacts, so this 40 × 40 square widens the nail without widening
  // the solid 20 × 25 box.
  if (auto touch = phys::Shape::box(kTouchSide, kTouchSide, {}, 0, m)) {
    touch->setSensorEnabled(true);
    _body->addShape(touch);
  }
}

bool Nail::sensorEnabled() const {
  return _body && !_body->shapes().empty() && _body->shapes().front()->sensorEnabled();
}

void Nail::setSensorEnabled(bool on) {
  if (_body && !_body->shapes().empty()) _body->shapes().front()->setSensorEnabled(on);
}

void Nail::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  addCbType(CallbackTypeStr::NAIL_CBTYPE());
  anchor_ = RubberCarHock::create();
  anchor_->san = true;
  anchor_->setAllowDrag(false);
  addBody(anchor_);
  anchor_->init();
  if (anchor_->body()) {
    // The hook's body and view both go to the point the weld will use, so the weld starts with
    // nothing to correct.
    const Vec2 at = _body->localPointToWorld({0, -kAnchorAbove});
    anchor_->body()->setPosition(at);
    anchor_->setX(at.x);
    anchor_->setY(at.y);
    anchorWeld_ = JointUtil::createWeldJoint(_body, anchor_->body(), {0, -kAnchorAbove}, {0, 0});
  }
  // The filter matches by callback type: QX_CAR and QX_CAR_WHEEL bodies pass through the nail
  // instead of bumping into it.
  cartFilter_ = phys::PreListener::create(
      phys::InteractionType::Collision, {CallbackTypeStr::QX_CAR(), CallbackTypeStr::QX_CAR_WHEEL()},
      {CallbackTypeStr::NAIL_CBTYPE()},
      [](phys::PreCallback&) -> std::optional<phys::PreFlag> { return phys::PreFlag::Ignore; });
  world().addListener(cartFilter_);
  std::weak_ptr<Nail> weak = std::static_pointer_cast<Nail>(shared_from_this());
  dragBeginListener_ = addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    if (auto self = weak.lock()) self->onDragBegin();
  });
  dragEndListener_ = addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock()) self->onDragEnd();
  });
  driveIn();
}

std::vector<std::shared_ptr<phys::Body>> Nail::allBody() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  if (anchor_ && anchor_->body()) out.push_back(anchor_->body());
  return out;
}

std::shared_ptr<phys::Body> Nail::host() const {
  // An inactive weld, as during a drag, means no host. Taking the first body counts on driveIn()
  // passing the host first.
  if (!hostWeld_ || !hostWeld_->active || hostWeld_->bodies().empty()) return nullptr;
  return hostWeld_->bodies().front();
}

// The host is the body under the nail's centre whose shell stands highest,
// passing over the nail itself and hooks; none, a selectable joint view or
// a thruster gives the background.
void Nail::driveIn() {
  if (!_body || !_body->world()) return;
  auto& space = *_body->world();
  const Vec2 at = _body->position();
  std::vector<std::shared_ptr<phys::Body>> under;
  for (auto& b : space.bodiesUnderPoint(at)) {
    if (b == _body) continue;
    if (dynamic_cast<interfaces::ISpring*>(BodyUtil::getView(*b).get())) continue;
    under.push_back(b);
  }
  auto hostBody = BodyUtil::getTopBodyFormBodyList(under);
  if (hostBody) {
    auto view = BodyUtil::getView(*hostBody);
    auto* jv = dynamic_cast<JointView*>(view.get());
    if ((jv && jv->jointViewCanSelect()) || dynamic_cast<ThrusterSensor*>(view.get())) hostBody.reset();
  }
  if (!hostBody) hostBody = space.staticBody();
  if (!hostBody) return;
  // Angle and speed are settled before the weld is made, so it joins two bodies that already agree
  // in rotation.
  _body->setRotation(hostBody->rotation());
  _body->setVelocity({0, 0});
  _body->setAngularVel(0);
  // The old weld has to go first, or the nail would be tied to two hosts.
  if (hostWeld_)
    if (auto* w = hostWeld_->world()) w->removeConstraint(hostWeld_);
  hostWeld_ = JointUtil::createWeldJoint(hostBody, _body, hostBody->worldPointToLocal(at), {0, 0});
}

void Nail::showPicture(bool down) {
  // `down` is true while the nail is held; its picture is then drawn 30 px higher.
  up_->setVisible(!down);
  down_->setVisible(down);
  down_->setY(down ? kDownY : 0);
}

void Nail::onDragBegin() {
  if (!_body) return;
  lifted_ = true;
  // Switched off, not removed, so that the nail can follow the drag; driveIn() replaces it on
  // release.
  if (hostWeld_) hostWeld_->active = false;
  bringToFront();
  setSensorEnabled(true);
  _body->setRotation(0);
  _body->setAllowRotation(false);
  showPicture(true);
}

void Nail::onDragEnd() {
  if (!_body) return;
  lifted_ = false;
  // Welded while still a sensor, so the nail is held before contacts return. Rotation is allowed
  // again afterwards so that it can turn with its host.
  driveIn();
  setSensorEnabled(false);
  _body->setAllowRotation(true);
  showPicture(false);
}

void Nail::update() {
  Box::update();
  if (!_body) return;
  // init() already drove the nail in, but bodies added after that were not there to be found; this
  // second try can see them.
  if (!drivenOnFrame_ && !lifted_) {
    drivenOnFrame_ = true;
    driveIn();
  }
  if (!lifted_) bringToFront();
  const int n = anchor_ ? anchor_->getNumRubber() : 0;
  label_->setVisible(n > 0);
  if (n > 0) label_->setText(physics::Locale::getInstance().formatted("nail_band_count", {std::to_string(n)}));
}

void Nail::destory() {
  // The world is reached through _body, so the filter has to go while the body is still in it,
  // ahead of Box::destory().
  if (cartFilter_ && _body)
    if (auto* w = _body->world()) w->removeListener(cartFilter_);
  cartFilter_.reset();
  for (auto& j : {anchorWeld_, hostWeld_})
    if (j)
      if (auto* w = j->world()) w->removeConstraint(j);
  anchorWeld_.reset();
  hostWeld_.reset();
  // The hook is taken out only while it still shares the nail's parent.
  if (anchor_ && anchor_->parent() && anchor_->parent() == parent()) removeBody(anchor_);
  anchor_.reset();
  if (dragBeginListener_) removeEventListener(DragEvent::BEGIN, dragBeginListener_);
  if (dragEndListener_) removeEventListener(DragEvent::END, dragEndListener_);
  dragBeginListener_ = dragEndListener_ = 0;
  Box::destory();
}

}  // namespace mech
