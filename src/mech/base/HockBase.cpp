/*
 * Joins two overlapping hooks with a breakable pivot joint and parts them again on a tap, an
 * upward pull, too much force or removal. Sensor listeners report overlaps to bindJoint, which
 * marks both hooks as used and links them to each other; unlockJoint and onBreak undo this. The
 * flags draging and isUseing and the shared joint_ keep a pair from joining twice or during a
 * drag. Saved records name the two joined bodies, and setData joins them again through the same
 * bindJoint.
 */
#include "mech/base/HockBase.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/event/HockBaseEvent.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/SensorShapes.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/ConstraintListener.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<HockBase> HockBase::create(double x, double y, double width, double height) {
  return std::shared_ptr<HockBase>(new HockBase(x, y, width, height));
}

HockBase::HockBase(double x, double y, double width, double height) : Box(x, y, width, height) {
  // Set before the body is built, so that createMaterial keeps it: a hook
  // neither bounces nor rubs, and weighs what its area says.
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 1;
  m.rollingFriction = 0;
  _material = m;
  setAllowSlice(false);
  setAllowRotation(false);
}

HockBase::~HockBase() {
  // Listeners hold the hook weakly; take them out of a world that still runs.
  if (!worldReady()) return;
  auto& w = world();
  if (ongoingListener_) w.removeListener(ongoingListener_);
  if (endListener_) w.removeListener(endListener_);
  if (breakListener_) w.removeListener(breakListener_);
}

// Every use of world() here is guarded by this, since a hook can be made or destroyed while no
// engine is initialised.
bool HockBase::worldReady() const {
  auto* engine = platform::core::Context::current().find<MechEngine>();
  return engine && engine->initialised();
}

// Null for a missing body and for a body whose view is not a hook, so callers can pass either.
std::shared_ptr<HockBase> HockBase::hookOf(const std::shared_ptr<phys::Body>& body) {
  return body ? std::dynamic_pointer_cast<HockBase>(BodyUtil::getView(*body)) : nullptr;
}

// With hitAll the new listeners replace those of an earlier call, because createListener keeps one
// pair per hook.
void HockBase::addCbType(const phys::CbTypePtr& type, bool hitAll) {
  MechanicsBase::addCbType(type);
  if (hitAll) createListener({type}, CallbackTypeStr::ALL_HOOK_ARY());
}

void HockBase::createListener(const phys::CbTypeList& options1, const phys::CbTypeList& options2,
                              int precedence) {
  if (!worldReady()) {
    physics::Printer::print("HockBase", "no world for the hook listeners", ID);
    return;
  }
  auto& w = world();
  if (ongoingListener_) w.removeListener(ongoingListener_);
  if (endListener_) w.removeListener(endListener_);
  std::weak_ptr<HockBase> weak = std::static_pointer_cast<HockBase>(shared_from_this());
  // Ongoing rather than Begin: a pair refused during a drag is offered again while the overlap
  // lasts, so it can join once the drag ends without first moving apart.
  ongoingListener_ = phys::InteractionListener::create(
      phys::CbEvent::Ongoing, phys::InteractionType::Sensor, options1, options2,
      [weak](phys::InteractionCallback& cb) {
        if (auto self = weak.lock()) self->handlerInteraction(cb);
      },
      precedence);
  endListener_ = phys::InteractionListener::create(
      phys::CbEvent::End, phys::InteractionType::Sensor, options1, options2,
      [weak](phys::InteractionCallback&) {
        // Once the overlap is over the hook may join again at the next one.
        if (auto self = weak.lock()) self->draging = false;
      },
      precedence);
  w.addListener(ongoingListener_);
  w.addListener(endListener_);
}

void HockBase::handlerInteraction(phys::InteractionCallback& cb) {
  if (draging || joint_) return;
  bindJoint(cb.body1.shared_from_this(), cb.body2.shared_from_this());
}

// Joins the hooks of two bodies, one of which must be this hook. Nothing happens when either body
// has no hook, both are the same hook, or either is in use or being dragged. The tests are
// repeated here because setData calls this without going through handlerInteraction.
void HockBase::bindJoint(const std::shared_ptr<phys::Body>& body1, const std::shared_ptr<phys::Body>& body2) {
  if (draging || joint_) return;
  auto a = hookOf(body1), b = hookOf(body2);
  if (!a || !b || a == b) return;
  if (a.get() != this && b.get() != this) return;  // an overlap of two other hooks
  if (a->isUseing || b->isUseing) return;
  // The partner's listeners hear this overlap too: a hook whose owner is
  // being dragged must not be joined by the other hook either.
  if (a->draging || b->draging) return;
  if (!worldReady()) return;

  // The scale may be on either side of the pair, so the test is made both ways round; its owner is
  // told before the hooks are marked and joined.
  auto ownerA = a->bindParent.lock(), ownerB = b->bindParent.lock();
  if (auto* scale = dynamic_cast<ISpringScaleOwner*>(ownerA.get());
      scale && dynamic_cast<IHookWoodOwner*>(ownerB.get()))
    scale->jointHockWood(ownerB);
  else if (auto* scale2 = dynamic_cast<ISpringScaleOwner*>(ownerB.get());
           scale2 && dynamic_cast<IHookWoodOwner*>(ownerA.get()))
    scale2->jointHockWood(ownerA);

  // Both hooks are marked at once, so when the partner's own listener reports the same overlap its
  // bindJoint returns early.
  a->isUseing = b->isUseing = true;
  a->bind = b;
  b->bind = a;

  // Body and anchor must stay paired: a is the hook of body1 and b that of body2, each giving its
  // connect point.
  auto joint = phys::PivotJoint::create(body1, body2, a->connectPosition(), b->connectPosition());
  joint->stiff = true;
  joint->damping = 0;
  joint->frequency = kJointFrequency;
  joint->setIgnore(true);
  // Breakable: its own callback type and a break listener for it. The force
  // limit is fixed; _jointMaxForce only bounds the error corrected per step.
  const auto type = phys::CbType::create("hookJoint");
  joint->cbTypes().add(type);
  joint->breakUnderForce = true;
  joint->maxError = _jointMaxForce;
  joint->maxForce = kJointMaxForce;
  joint->removeOnBreak = true;
  auto& w = world();
  w.addConstraint(joint);
  joint_ = joint;
  // A listener left from an earlier joint is taken out of the world before its pointer is
  // overwritten.
  if (breakListener_) w.removeListener(breakListener_);
  std::weak_ptr<HockBase> weak = std::static_pointer_cast<HockBase>(shared_from_this());
  breakListener_ = phys::ConstraintListener::create({type}, [weak](phys::ConstraintCallback&) {
    if (auto self = weak.lock()) self->onBreak();
  });
  w.addListener(breakListener_);

  // The partner is handed the same joint, since either side may later be the one that unlocks. The
  // events come last, so their handlers find both hooks marked and the joint already in the world.
  if (auto partner = bind.lock()) partner->tellJoint(joint);
  HockBaseEvent onA(HockBaseEvent::BIND_JOINT);
  a->dispatchEvent(onA);
  HockBaseEvent onB(HockBaseEvent::BIND_JOINT);
  b->dispatchEvent(onB);
}

// Runs on the hook that made the joint, as only that one has the break listener, and so frees both
// sides. The joint itself is not removed here, because removeOnBreak has the world do that.
void HockBase::onBreak() {
  // A copy of its own: the loop may reset this hook's joint_, and the partner's must still be
  // compared with the joint that broke.
  auto joint = joint_;
  if (joint) {
    const auto& bodies = joint->bodies();
    for (std::size_t i = 0; i < bodies.size() && i < 2; ++i)
      if (auto h = hookOf(bodies[i])) {
        h->isUseing = false;
        if (h->joint_ == joint) h->joint_.reset();
      }
  }
  if (breakListener_ && worldReady()) world().removeListener(breakListener_);
  breakListener_.reset();
  joint_.reset();
  bodyDragEndHandler();
}

// Keeps joint_ and isUseing set for kRebindDelayMs after parting. The two hooks usually still
// overlap then, and the ongoing listener would join them again at once if they were free.
void HockBase::releaseLater(const std::shared_ptr<phys::PivotJoint>& joint) {
  std::weak_ptr<HockBase> weak = std::static_pointer_cast<HockBase>(shared_from_this());
  auto release = [weak, joint] {
    auto self = weak.lock();
    // Only the joint this call was made for may be cleared; a newer one must survive the late
    // timer.
    if (!self || self->joint_ != joint) return;  // joined anew or restored meanwhile
    self->joint_.reset();
    self->isUseing = false;
  };
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>()) {
    timers->setTimeout(kRebindDelayMs, release, weak);
  } else {
    physics::Printer::print("HockBase", "no timers: hook released at once", ID);
    release();
  }
}

// Parts the pair from either side. Each hook that still holds a joint sends its event, tells the
// other, and is released after the delay, whereas the bind links are cut immediately. Does nothing
// without a joint.
void HockBase::unlockJoint() {
  if (!joint_) return;
  auto joint = joint_;
  const auto& bodies = joint->bodies();
  auto a = hookOf(bodies.size() > 0 ? bodies[0] : nullptr);
  auto b = hookOf(bodies.size() > 1 ? bodies[1] : nullptr);
  // Called once for each side; after the first call the joint has no world, so the second does
  // nothing.
  auto takeOut = [&joint] {
    if (auto* w = joint->world()) w->removeConstraint(joint);
  };
  if (a && a->joint_) {
    HockBaseEvent e(HockBaseEvent::UN_BIND_JOINT);
    a->dispatchEvent(e);
    if (b) b->theOtherUnlock();
    takeOut();
    a->releaseLater(a->joint_);
  }
  if (b && b->joint_) {
    HockBaseEvent e(HockBaseEvent::UN_BIND_JOINT);
    b->dispatchEvent(e);
    if (a) a->theOtherUnlock();
    takeOut();
    b->releaseLater(b->joint_);
  }
  if (auto partner = bind.lock()) {
    partner->bind.reset();
    bind.reset();
  }
}

void HockBase::init() {
  Box::init();
  if (!_body) return;
  // As sensors the shapes report overlaps, which the Sensor listeners need, without pushing other
  // bodies away.
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  _body->setBullet(true);
  // The callback is made once and kept, because destory has to pass the same one to remove it. It
  // holds the hook weakly, so the hook does not keep itself alive.
  if (!tap_) {
    std::weak_ptr<HockBase> weak = std::static_pointer_cast<HockBase>(shared_from_this());
    tap_ = EventUtil::callback([weak](TouchEvent&) {
      if (auto self = weak.lock()) self->unlockJoint0();
    });
  }
  EventUtil::addClickTouchEvent(shared_from_this(), tap_);
}

// --- drag watch ---

void HockBase::bodyDragBeginHandler() {
  // Blocks joining for the length of the drag and starts judging its direction afresh, even when
  // the stage is already being watched.
  draging = true;
  watchDecided_ = false;
  watchBegin_.reset();
  if (!watchStage_.expired()) return;  // already watching
  // The watch sits on the stage because the finger can leave the small hook during the pull. A
  // hook that is not on a stage uses the application's; with neither there is no watch.
  platform::display::DisplayObject* s = stage();
  if (!s) s = physics::AppStr::gpuStage();
  if (!s) return;
  auto stageObject = s->shared_from_this();
  watchStage_ = stageObject;
  std::weak_ptr<HockBase> weak = std::static_pointer_cast<HockBase>(shared_from_this());
  watchListener_ = stageObject->addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->onStageTouch(e);
  });
}

void HockBase::bodyDragEndHandler() {
  draging = false;
  watchDecided_ = false;
  watchBegin_.reset();
  stopStageWatch();
}

// An expired watchStage_ stands for not watching, so resetting it lets the next drag add its
// listener. Calling this twice does no harm.
void HockBase::stopStageWatch() {
  if (auto s = watchStage_.lock()) s->removeEventListener(TouchEvent::TOUCH, watchListener_);
  watchStage_.reset();
  watchListener_ = 0;
}

// Decides once per drag whether the hook is being pulled off, from the first touch in the event
// only. Taking a limit of 20 px as an example, a move from (100, 200) to (105, 170) gives dx = 5
// and dy = −30 and unhooks. A move to (130, 170) has dx = 30, which is tested first, so the hook
// stays joined, and a later upward move in that drag changes nothing.
void HockBase::onStageTouch(platform::display::Event& event) {
  auto* te = dynamic_cast<TouchEvent*>(&event);
  if (!te || te->touches().empty()) return;
  const auto& touch = te->touches().front();
  const platform::display::Point at{touch->globalX(), touch->globalY()};
  if (touch->phase() == TouchPhase::Began) {
    watchBegin_ = at;
    return;
  }
  if (touch->phase() != TouchPhase::Moved || watchDecided_) return;
  // The watch may start after the finger went down: the first move is the start.
  if (!watchBegin_) {
    watchBegin_ = at;
    return;
  }
  const double dx = at.x - watchBegin_->x, dy = at.y - watchBegin_->y;  // y grows downward
  if (std::abs(dx) > kPullDistance || dy > kPullDistance) {
    watchDecided_ = true;  // a sideways or downward drag: stays hooked
  } else if (-dy > kPullDistance) {
    watchDecided_ = true;
    unlockJoint();
    stopStageWatch();
  }
}

// --- records ---

HockBase::Value HockBase::getData() {
  Value r = Box::getData();
  // The ids are written only while joined, so the presence of body1ID is what tells setData that
  // there is a pair to restore.
  if (joint_) {
    const auto& bodies = joint_->bodies();
    auto id = [](const std::shared_ptr<phys::Body>& b) -> Value {
      auto v = BodyUtil::getViewID(b);
      return v ? Value(*v) : Value::null();
    };
    r["body1ID"] = id(bodies.size() > 0 ? bodies[0] : nullptr);
    r["body2ID"] = id(bodies.size() > 1 ? bodies[1] : nullptr);
  }
  return r;
}

void HockBase::setData(const Value& record) {
  Box::setData(record);
  if (!record.isObject() || !record.has("body1ID")) return;
  auto body1 = BodyUtil::getBodyFromID(record["body1ID"]);
  auto body2 = BodyUtil::getBodyFromID(record["body2ID"]);
  // Both hooks' records may name the pair. Whichever is restored when both bodies exist makes the
  // joint; the other's call then finds the hooks in use and returns.
  if (body1 && body2) {
    bindJoint(body1, body2);
    return;
  }
  // A partner whose owner builds it only when restored (and whose record
  // is not saved, so it never names the pair itself) may come later in the
  // records: the pair is tried again once the whole bench is back.
  std::weak_ptr<HockBase> weak = std::static_pointer_cast<HockBase>(shared_from_this());
  physics::BenchScene::whenRebuilt([weak, id1 = record["body1ID"], id2 = record["body2ID"]] {
    auto self = weak.lock();
    auto b1 = BodyUtil::getBodyFromID(id1), b2 = BodyUtil::getBodyFromID(id2);
    if (self && b1 && b2) self->bindJoint(b1, b2);
  });
}

// Applies only to a restored hook with both coordinates numeric; a partial record moves nothing.
void HockBase::placeViewAsSaved(const Value& record) {
  if (!restored() || !record.isObject() || !record["_x"].isNumber() || !record["_y"].isNumber()) return;
  setX(record["_x"].toNumber());
  setY(record["_y"].toNumber());
}

void HockBase::destory() {
  // Without callback types the body no longer matches any listener during the rest of the
  // teardown.
  if (_body) _body->cbTypes().clear();
  stopStageWatch();
  if (tap_) EventUtil::removeClickTouchEvent(shared_from_this(), tap_);
  // The partner is freed at once, without the rebind delay, so it can take another hook.
  if (auto partner = bind.lock()) {
    partner->isUseing = false;
    bind.reset();
  }
  if (worldReady()) {
    auto& w = world();
    if (ongoingListener_) w.removeListener(ongoingListener_);
    if (endListener_) w.removeListener(endListener_);
    if (breakListener_) w.removeListener(breakListener_);
  }
  // Cleared so that the destructor does not remove the same listeners a second time.
  ongoingListener_.reset();
  endListener_.reset();
  breakListener_.reset();
  Box::destory();
  unlockJoint();
}

// --- ISpring, ISensor ---

phys::Vec2 HockBase::connectPosition() const { return _connectPosition.value_or(phys::Vec2{0, 0}); }

bool HockBase::sensorEnabled() const { return SensorShapes::enabled(_body); }

void HockBase::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

}  // namespace mech
