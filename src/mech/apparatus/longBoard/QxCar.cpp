/*
 * Builds the trolley from a cart body, two wheels, a pull hook and a band anchor, and runs its
 * coupling to a ticker timer. A free cart dropped on a tape end takes that timer and is pinned to
 * its board; power-on removes the pin and schedules the hand-over of a predicted acceleration.
 * While coupled, update moves the tape end along with the cart's rear and uncouples it when it
 * strays sideways. isUse_ marks the coupling, working_ the powered run, and board_ remembers the
 * board, filled by the sensor listener or, when that has found none, by boardUnder.
 */
#include "mech/apparatus/longBoard/QxCar.h"

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/popup/BodyRowRecords.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "platform/core/Context.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {

constexpr const char* kAtlas = "Car";
// The pivots are the middles of the pictures (26 / 2 = 13), so x and y place the parts' centres:
// the wheel rims reach 29 + 13 = 42 below the cart's centre. The keys must match the names given
// to registerPart.
constexpr const char* kLayout = R"({"car":{"x":0,"y":0,"pivotX":60,"pivotY":44,"ww":120,"hh":88},)"
                                R"("lun1":{"x":-28.5,"y":29,"pivotX":13,"pivotY":13,"ww":26,"hh":26},)"
                                R"("lun2":{"x":28.5,"y":29,"pivotX":13,"pivotY":13,"ww":26,"hh":26}})";
// The cart picture in cart coordinates (120 x 88 about the centre).
constexpr double kPictureHalfW = 60, kPictureHalfH = 44;
// Effective gravity of the predicted acceleration, as a share of the user's.
constexpr double kGravityShare = 4.9 / 7.06;
// Rolling resistance of the cart on a board, as a share of its weight.
constexpr double kRollingShare = 0.0725;

platform::core::TimerQueue* timers() {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

}  // namespace

std::shared_ptr<QxCar> QxCar::create() { return std::shared_ptr<QxCar>(new QxCar()); }

QxCar::QxCar() {
  points = std::vector<Vec2>{{44.5, 30.5}, {44.5, -30.5}, {-44.5, -30.5}, {-44.5, 30.5}};
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 1;
  m.staticFriction = 1;
  m.density = 10;
  m.rollingFriction = 0;
  _material = m;
  car = physics::RManager::getInstance().getImage(kAtlas, "car0000");
  addChild(car);
  registerPart("car", [this] { return std::static_pointer_cast<display::DisplayObject>(car); });
  // The wheels are looked up through lambdas because lun1_ and lun2_ are still empty here; init
  // fills them.
  registerPart("lun1", [this] { return std::static_pointer_cast<display::DisplayObject>(lun1_); });
  registerPart("lun2", [this] { return std::static_pointer_cast<display::DisplayObject>(lun2_); });
}

// The hand-over timer holds the cart weakly, so it never fires into a cart that is gone.
QxCar::~QxCar() = default;

// On a level board with m = 60, M = 20 and gy = 2000, g is about 1388, the resistance about 6038
// and the load's pull about 27762, so the result is 21724 / 80, about 272; smooth gives about 347.
// A slope against the pull is clamped to 0, not subtracted, and the result is negative when the
// resistance outweighs the load.
double QxCar::predictedAcceleration(double m, double M, double theta, double gy, bool smooth) {
  const double g = gy * kGravityShare;
  double f = std::max(0.0, m * g * std::sin(theta)) - kRollingShare * m * g * std::cos(theta);
  if (smooth) f = 0;
  if (!(M + m > 0)) return 0;
  return (M * g + f) / (M + m);
}

void QxCar::init() {
  // Parts, joints and listeners are added just once, on the call that creates the body; a later
  // call stops after the base's init.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  addCbType(CallbackTypeStr::QX_CAR());
  priorityDrag();
  xyMessage = kLayout;

  auto& res = physics::RManager::getInstance();
  phys::Material wheelMaterial = MaterialUtil::getMaterial(MaterialUtil::AL);
  wheelMaterial.rollingFriction = kWheelRolling;
  const int index = std::max(0, getBodyIndex(shared_from_this()));
  for (auto* slot : {&lun1_, &lun2_}) {
    *slot = CarWheel::create(res.getImage(kAtlas, "lun10000"));
    (*slot)->_material = wheelMaterial;
    addBodyAt(*slot, index);  // behind the cart
  }
  for (auto& w : {lun1_, lun2_}) {
    w->setX(x());
    w->setY(y());
    w->init();
  }
  updateXY();

  hock_ = CarHock::create();
  addBody(hock_);
  hock_->init();
  hock_->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  rubberHock_ = RubberCarHock::create();
  rubberHock_->san = false;
  addBody(rubberHock_);
  rubberHock_->init();

  // The cart's anchor is read from where the wheel's body stands, so the wheels must be in their
  // places before this loop.
  for (auto& w : {lun1_, lun2_})
    if (w->body())
      JointUtil::createPivotJoint(_body, w->body(), _body->worldPointToLocal(w->body()->position()), {0, 0});
  // Moves both the picture and the body and gives the part the cart's rotation, so that a weld
  // made next starts without strain on a tilted cart too.
  auto place = [this](MechanicsBase& part, Vec2 local) {
    const Vec2 at = _body->localPointToWorld(local);
    part.setX(at.x);
    part.setY(at.y);
    if (auto b = part.body()) {
      b->setPosition(at);
      b->setRotation(_body->rotation());
    }
  };
  if (hock_->body()) {
    place(*hock_, {43, 10});
    // The weld point lies 2 above the hook's centre, at (43, 8) on the cart, and is converted into
    // the hook's own frame as well. Both anchors thus name one world point, which holds only after
    // place has run.
    const Vec2 weldAt = _body->worldPointToLocal(hock_->body()->position()) + Vec2{0, -2};
    JointUtil::createWeldJoint(_body, hock_->body(), weldAt,
                               hock_->body()->worldPointToLocal(_body->localPointToWorld(weldAt)));
  }
  if (rubberHock_->body()) {
    place(*rubberHock_, {43, 0});
    JointUtil::createWeldJoint(_body, rubberHock_->body(), {43, 0}, {0, 0});
  }

  std::weak_ptr<QxCar> weak = std::static_pointer_cast<QxCar>(shared_from_this());
  dragBeginListener_ = addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    if (auto self = weak.lock()) self->onDragBegin();
  });
  dragEndListener_ = addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock()) self->onDragEnd();
  });
  // The listener covers the bodies of this callback type, so contacts of other trolleys are
  // dropped by comparing body1. A pinned or running cart keeps the board it has, even if its body
  // touches another strip.
  boardListener_ = phys::InteractionListener::create(
      phys::CbEvent::Ongoing, phys::InteractionType::Sensor, {CallbackTypeStr::QX_CAR()},
      {CallbackTypeStr::LONG_BOARD()}, [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        if (!self || &cb.body1 != self->_body.get() || self->isWeldBoard_ || self->working_) return;
        if (auto b = std::dynamic_pointer_cast<LongBoard>(BodyUtil::getView(cb.body2))) self->board_ = b;
      });
  addListeners(boardListener_);
  _body->setMass(_body->mass() + kExtraMass);
  // A mass set before the body existed is spread here, after the extra mass is added, so that the
  // user's total has the last word.
  if (userMass_) BodyRowRecords::shareMass(allBody(), *userMass_);
}

void QxCar::setTotalMass(double grams) {
  if (!std::isfinite(grams)) return;
  // Out-of-range input is pulled to the nearest limit: 30 becomes 50 and 900 becomes 500.
  userMass_ = std::clamp(grams, kMinMass, kMaxMass);
  BodyRowRecords::shareMass(allBody(), *userMass_);
}

QxCar::Value QxCar::getData() {
  Value r = MechanicsBase::getData();
  if (userMass_) r["mass"] = *userMass_;
  if (isUse_) r["tape"] = true;
  Value wheels = Value::array();
  // A missing wheel is written as 0, so the array keeps the two entries that setData insists on.
  for (auto& w : {lun1_, lun2_}) wheels.push(w && w->body() ? w->body()->rotation() : 0.0);
  r["wheels"] = std::move(wheels);
  return r;
}

void QxCar::setData(const Value& record) {
  // Cleared first, so a record without a mass does not inherit the former one. The new value is
  // settled ahead of the base's restore because init reads it.
  userMass_.reset();
  if (record.isObject() && record["mass"].isNumber()) {
    const double m = record["mass"].toNumber();
    if (std::isfinite(m))
      userMass_ = std::clamp(m, kMinMass, kMaxMass);
    else
      physics::Printer::print("QxCar", "mass refused");
  }
  MechanicsBase::setData(record);
  // The wheels turned as far as they had rolled.
  if (record.isObject() && record["wheels"].isArray() && record["wheels"].size() == 2) {
    std::size_t i = 0;
    for (auto& w : {lun1_, lun2_}) {
      const Value& turn = record["wheels"][i++];
      if (w && w->body() && turn.isNumber() && std::isfinite(turn.toNumber())) w->body()->setRotation(turn.toNumber());
    }
  }
  // The timer may be restored after the cart: the coupling waits for the
  // first frame.
  coupleWhenRestored_ = record.isObject() && record["tape"].isBool() && record["tape"].toBool();
}

// Entries are null for parts without a body, so callers must check them. The pull hook is left
// out, and its mass is therefore missing from the sum in handOverAcceleration.
std::vector<std::shared_ptr<phys::Body>> QxCar::allBody() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  for (auto& part :
       {std::static_pointer_cast<MechanicsBase>(lun1_), std::static_pointer_cast<MechanicsBase>(lun2_),
        std::static_pointer_cast<MechanicsBase>(rubberHock_)})
    out.push_back(part ? part->body() : nullptr);
  return out;
}

void QxCar::keepAboveBoards() {
  auto* shell = parent();
  auto* box = shell ? shell->parent() : nullptr;
  if (!box) return;
  // Later holders overwrite earlier ones, leaving the frontmost board. With the cart's shell at 1
  // and boards at 2 and 4, the shell trades places with the one at 4 and ends up in front of both.
  display::DisplayObject* top = nullptr;
  int topIndex = -1;
  for (int i = 0; i < box->numChildren(); ++i) {
    auto* holder = dynamic_cast<display::DisplayObjectContainer*>(box->getChildAt(i).get());
    if (!holder || holder == shell) continue;
    for (auto& child : holder->children())
      if (dynamic_cast<LongBoard*>(child.get())) {
        top = holder;
        topIndex = i;
        break;
      }
  }
  if (top && box->getChildIndex(shell) < topIndex) box->swapChildren(shell, top);
}

void QxCar::update() {
  MechanicsBase::update();
  if (!_body) return;
  keepAboveBoards();
  if (coupleWhenRestored_) {
    // A restored run goes on: coupled to a timer that is on, as if it had
    // just been switched on.
    coupleWhenRestored_ = false;
    // coupleTape merely listens for later switching, so a timer that is already on needs this
    // direct call.
    if (coupleTape(true) && tic() && tic()->powerOpen()) onPowerChange();
  }

  if (!isUse_) return;
  // With powerStep_ at 100 the hand-over comes due at step 103. The flag is cleared before the
  // call because handOverAcceleration sets it again, with a new start step, if the world is paused
  // once more.
  if (handOverPending_ && working_ && worldSteps() >= powerStep_ + kPausedHandOverSteps) {
    handOverPending_ = false;
    handOverAcceleration();
  }
  auto timer = tic_.lock();
  auto end = timer ? timer->getPaperRightP() : std::nullopt;
  if (!end) {
    uncouple();
    return;
  }
  // The distance is measured in the cart's frame, so a tilted board does not matter. Just the
  // sideways part counts: the cart may have run well ahead of the tape since the last frame.
  const Vec2 local = _body->worldPointToLocal({end->x, end->y});
  if (std::abs(local.y) > kTapeBand) {
    uncouple();
    return;
  }
  // Half a unit behind the body's rear edge, which is at -44.5.
  const Vec2 rear = _body->localPointToWorld({-45, 0});
  timer->changePaperXY({rear.x, rear.y});
}

void QxCar::uncouple() {
  // Must come before tic_ is reset, since the listener is removed through that pointer.
  stopListeningToTimer();
  tic_.reset();
  isUse_ = false;
  isWeldBoard_ = false;
  if (weldJoint_)
    if (auto* w = weldJoint_->world()) w->removeConstraint(weldJoint_);
  weldJoint_.reset();
}

void QxCar::stopListeningToTimer() {
  if (!powerListener_) return;
  if (auto view = std::dynamic_pointer_cast<display::DisplayObject>(tic_.lock()))
    view->removeEventListener(TickerTimerEvent::TICKER_POWER_CHANGE, powerListener_);
  powerListener_ = 0;
}

bool QxCar::checkHitTickerPaper() { return coupleTape(false); }

bool QxCar::coupleTape(bool evenIfOn) {
  if (isUse_ || !_body) return false;
  for (auto& timer : getChildrenByClass<IHTickerTimer>()) {
    if (timer->powerOpen() && !evenIfOn) continue;
    auto end = timer->getPaperRightP();
    if (!end) continue;
    const Vec2 local = _body->worldPointToLocal({end->x, end->y});
    // The tape end must lie within 60 by 44 of the cart's centre: (-55, 10) couples, (-61, 0) does
    // not.
    if (std::abs(local.x) > kPictureHalfW || std::abs(local.y) > kPictureHalfH) continue;
    tic_ = timer;
    isUse_ = true;
    pinToBoard();
    if (auto view = std::dynamic_pointer_cast<display::DisplayObject>(timer)) {
      std::weak_ptr<QxCar> weak = std::static_pointer_cast<QxCar>(shared_from_this());
      powerListener_ = view->addEventListener(TickerTimerEvent::TICKER_POWER_CHANGE, [weak](display::Event&) {
        if (auto self = weak.lock()) self->onPowerChange();
      });
    }
    return true;
  }
  return false;
}

std::uint64_t QxCar::worldSteps() const {
  return _body && _body->world() ? _body->world()->stepCount() : 0;
}

std::shared_ptr<LongBoard> QxCar::boardUnder() const {
  if (!_body) return nullptr;
  // 20 below the centre: between the wheels, inside the strip of the board
  // it stands on (the strip reaches 41 above the board, the centre 42).
  const Vec2 foot = _body->localPointToWorld({0, 20});
  if (!_body->world()) return nullptr;
  for (auto& body : _body->world()->bodies()) {
    auto board = body ? std::dynamic_pointer_cast<LongBoard>(BodyUtil::getView(*body)) : nullptr;
    // Skips a body that belongs to a board's view but is not the board's main body.
    if (!board || board->body() != body) continue;
    for (auto& s : body->shapes())
      if (s->sensorEnabled() && s->contains(foot)) return board;
  }
  return nullptr;
}

void QxCar::pinToBoard() {
  if (board_.expired()) board_ = boardUnder();
  auto b = board_.lock();
  if (!b || !b->body()) return;  // coupled all the same
  // The callback runs while the cart is still unpinned, and an earlier pin is removed below so
  // that two joints cannot hold the cart at once.
  if (weldCarBeforeFunc) weldCarBeforeFunc();
  if (weldJoint_)
    if (auto* w = weldJoint_->world()) w->removeConstraint(weldJoint_);
  // Both anchors are the cart's present centre, so pinning does not shift it.
  weldJoint_ =
      JointUtil::createPivotJoint(_body, b->body(), {0, 0}, b->body()->worldPointToLocal(_body->position()));
  isWeldBoard_ = true;
}

void QxCar::onDragBegin() {
  if (hock_ && hock_->isUseing) hock_->bodyDragBeginHandler();
  if (isUse_ && working_) return;
  // The joint is put to sleep, not removed, so that onDragEnd can reuse it. Clearing isWeldBoard_
  // lets the sensor listener note a new board during the drag.
  if (weldJoint_) weldJoint_->active = false;
  isWeldBoard_ = false;
}

void QxCar::onDragEnd() {
  if (hock_) hock_->bodyDragEndHandler();
  if (weldJoint_ && !(isUse_ && working_)) {
    if (weldCarBeforeFunc) weldCarBeforeFunc();
    // The anchor is moved before the joint wakes; otherwise it would pull the cart back to where
    // the drag began.
    if (auto b = board_.lock(); b && b->body())
      weldJoint_->anchor2 = b->body()->worldPointToLocal(_body->position());
    weldJoint_->active = true;
  }
  if (!isUse_) checkHitTickerPaper();
}

void QxCar::onPowerChange() {
  auto timer = tic_.lock();
  if (!timer) return;
  if (!timer->powerOpen()) {
    working_ = false;
    handOverPending_ = false;
    return;
  }
  working_ = true;
  // The pin has to go before the run, or the load could not move the cart.
  isWeldBoard_ = false;
  if (weldJoint_)
    if (auto* w = weldJoint_->world()) w->removeConstraint(weldJoint_);
  weldJoint_.reset();
  if (board_.expired()) board_ = boardUnder();
  if (board_.expired()) return;
  if (auto* t = timers()) {
    // Switching on again within the delay replaces the waiting hand-over, so there is one and not
    // two.
    if (handOver_) t->cancel(handOver_);
    std::weak_ptr<QxCar> weak = std::static_pointer_cast<QxCar>(shared_from_this());
    handOver_ = t->setTimeout(
        kHandOverDelayMs,
        [weak] {
          if (auto self = weak.lock()) {
            self->handOver_ = 0;
            self->handOverAcceleration();
          }
        },
        weak);
  } else {
    physics::Printer::print("QxCar", "no timers: acceleration handed over at once", ID);
    handOverAcceleration();
  }
}

void QxCar::handOverAcceleration() {
  if (!MechEngine::getInstance().play()) {  // paused: once the world has run a few steps
    handOverPending_ = true;
    powerStep_ = worldSteps();
    return;
  }
  auto b = board_.lock();
  auto timer = tic_.lock();
  // A prediction needs the whole chain: a board, a timer, a pull hook in use and something on the
  // hanging hook.
  if (!b || !timer || !hock_ || !hock_->isUseing || !b->plhockisUser()) return;
  double m = 0;
  for (auto& body : allBody())
    if (body) m += body->mass();
  const double theta = b->body() ? b->body()->rotation() : b->rotation();
  const double a =
      predictedAcceleration(m, b->readyGoBoMass(), theta, MechEngine::getInstance().gravity.y, b->isSmooth);
  // A load too light to beat the rolling resistance hands over nothing. For a 60 g cart on a
  // level, rough board the limit is 0.0725 * 60 = 4.35 g.
  if (a > 0) timer->setPaperA(a);
}

void QxCar::destory() {
  // The hook lets go of its partner first, while both it and the cart's body still exist.
  if (hock_) hock_->unlockJoint0();
  for (auto& part : std::vector<std::shared_ptr<display::DisplayObject>>{lun1_, lun2_, hock_, rubberHock_})
    if (part && part->parent() && part->parent() == parent()) removeBody(part);
  // The listener is taken out through the body's world, so this has to precede the base's destory.
  if (boardListener_ && _body && _body->world()) removeListeners(boardListener_);
  boardListener_.reset();
  stopListeningToTimer();
  tic_.reset();
  if (handOver_)
    if (auto* t = timers()) t->cancel(handOver_);
  handOver_ = 0;
  if (dragBeginListener_) removeEventListener(DragEvent::BEGIN, dragBeginListener_);
  if (dragEndListener_) removeEventListener(DragEvent::END, dragEndListener_);
  dragBeginListener_ = dragEndListener_ = 0;
  weldJoint_.reset();
  MechanicsBase::destory();
}

}  // namespace mech
