#include "mech/apparatus/springScale/SpringTension.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "mech/MechEngine.h"
#include "mech/base/IHookWood.h"
#include "mech/base/ILongBoard.h"
#include "mech/joint/JointUtil.h"
#include "mech/event/HockBaseEvent.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/model/MechConst.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/SensorShapes.h"
#include "mech/hook/WoodGou.h"
#include "mech/util/ImageUtil.h"
#include "utils/UIDUtil.h"
#include "mech/hook/LeverHook.h"
#include "mech/apparatus/springScale/ReadKd.h"
#include "mech/hook/SpringHook.h"
#include "mech/apparatus/springScale/SpringTensionReading.h"
#include "mech/hook/SpringTopHock.h"
#include "mech/util/ReadingText.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

// Where the parts stand in the housing and where their pictures' centres are.
constexpr const char* kLayout = R"({"gou":{"x":1.5,"y":197.45,"pivotX":14.5,"pivotY":25},)"
                                R"("biao":{"x":0,"y":-69,"pivotX":12,"pivotY":2.5},)"
                                R"("bg":{"x":0,"y":0,"pivotX":40,"pivotY":173.5}})";

// Spring frequency (Hz) per range index; the stiffness grows with its square,
// so the three ranges stretch alike at full pull. Damping is a third of it.
constexpr double kRangeFrequency[3] = {16.25, 23, 32.5};

// Housing coordinates (px). The pointer's zero mark: travel counts from here,
// and the track line starts here.
constexpr double kZeroMarkY = -69;
// The pointer and the hook slide on guides from these points, the pointer up
// to 200 px, the hook up to 205 px (a little more: the rod stretches a bit).
constexpr double kPointerGuideY = -65, kPointerGuideLength = 200;
constexpr double kHookGuideY = 197, kHookGuideLength = 205;
// Picture sizes used when the atlas lacks them: hook, pointer (its height is
// the reading's), knob.
constexpr double kHookWidth = 29, kHookHeight = 50;
constexpr double kPointerWidth = 24;
constexpr double kKnobWidth = 30, kKnobHeight = 60;
// The top ring: the hook picture at half height, clear, welded this far above the top.
constexpr double kRingScaleY = 0.5, kRingLift = 10;
constexpr platform::phys::Vec2 kRingConnect{0, 15};
// The knob's window sits above the housing, centred on the axis; the knob
// moves 20..40 px in it, 30 being no zero error (offset p = knob − 30).
constexpr double kKnobWindowX = -kKnobWidth / 2, kKnobWindowY = -195;
constexpr double kKnobMin = 20, kKnobMax = 40, kKnobZero = 30;
// The rod line runs from the housing's lower end; grey, 5 px, as the rod looks.
constexpr double kRodLineY = 170, kRodLineWidth = 5;
constexpr unsigned kRodColour = 0xA9AEB2;
// The red track line of the largest travel.
constexpr double kTrackLineWidth = 4;
constexpr unsigned kTrackColour = 0xFF0000;
// The reading's label: a 150 × 33 box centred on the axis above the knob.
constexpr double kLabelWidth = 150, kLabelHeight = 33, kLabelY = -203.5,
                 kLabelFontSize = ReadingText::kFontSize;
// The parts count as together while the pointer and the hook stay this close
// to the axis and within these spans, and a soft pin trails its point by less.
constexpr double kAxisSlack = 20, kPointerSaneMin = -100, kPointerSaneMax = 160, kPinSlack = 40;
// Pointer and hook never move faster than this against the housing (px/s)
// while the guides hold them.
constexpr double kPartSaneSpeed = 2e4;

bool isDragOrMove() {
  const auto tool = MechTouchManager::getInstance().getCurrentToolStatus();
  return tool == "drag" || tool == "move";
}

}  // namespace

std::shared_ptr<SpringTension> SpringTension::create() {
  auto scale = std::shared_ptr<SpringTension>(new SpringTension());
  scale->gou->bindParent = scale;
  return scale;
}

SpringTension::SpringTension() : Box(0, 0, kHousingWidth, kHousingHeight) {
  bg = picture("bg0000", kHousingWidth, kHousingHeight);
  addChild(bg);
  _width = bg->width();
  _height = bg->height();
  setAllowSlice(false);

  gou = SpringHook::create(picture("gou0000", kHookWidth, kHookHeight));
  gou->init();
  auto ring = picture("gou0000", kHookWidth, kHookHeight);
  ring->setAlpha(0);
  ring->setScaleY(kRingScaleY);
  _headgou = SpringTopHock::create(ring);
  _headgou->init();

  registerPart("gou", [this] { return std::static_pointer_cast<DisplayObject>(gou); });
  registerPart("biao", [this] { return std::static_pointer_cast<DisplayObject>(biao); });
  registerPart("bg", [this] { return bg; });
}

SpringTension::~SpringTension() = default;

std::shared_ptr<DisplayObject> SpringTension::picture(const std::string& name, double w, double h) {
  return ImageUtil::pictureOr(kAtlas, name, w, h);
}

phys::Vec2 SpringTension::toWorld(phys::Vec2 local) const {
  return _body ? _body->localPointToWorld(local) : phys::Vec2{x() + local.x, y() + local.y};
}

// --- building ---

void SpringTension::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  setSensorEnabled(true);
  xyMessage = kLayout;

  biao = ReadKd::create(picture("biao0000", kPointerWidth, kPointerHeight));
  _biaoImg = biao->picture();
  addBody(biao);
  addBody(gou);
  biao->init();
  updateXY();

  _rodLine = platform::display::Canvas::create();
  _rodLine->setY(kRodLineY);
  addChildAt(_rodLine, 0);
  auto frames = getTextures(kAtlas, "num");
  if (!frames.empty()) {
    _figures = platform::display::MovieClip::create(frames);
    _figures->stop();
    _figures->setCurrentFrame(std::min(_maxRange, _figures->numFrames() - 1));
    _figures->setPivotX(_figures->width() / 2);
    _figures->setPivotY(_figures->height() / 2);
    addChild(_figures);
  }
  _tiaoWindow = platform::display::Sprite::create();
  _tiaoWindow->setX(kKnobWindowX);
  _tiaoWindow->setY(kKnobWindowY);
  _tiao = picture("tiao", kKnobWidth, kKnobHeight);
  _tiaoWindow->addChild(_tiao);
  _tiaoWindow->setClipRect(platform::display::Rectangle{0, 0, _tiao->width(), _tiao->height()});
  addChild(_tiaoWindow);
  // A new scale is never quite at zero: up to ±10 px of travel (±0.25 N on 5 N).
  _knobU = kKnobMin + (kKnobMax - kKnobMin) * platform::core::Random::instance().uniform01();
  _pointerP = _knobU - kKnobZero;
  _tiao->setY(_knobU);
  _biaoImg->setY(_pointerP);

  _body->setType(phys::BodyType::Dynamic);
  _body->setAllowRotation(false);
  if (!_body->shapes().empty()) {
    auto m = _body->shapes().front()->material();
    m.rollingFriction = 30;
    _body->shapes().front()->setMaterial(m);
  }
  _body->setMass(1);
  if (auto hb = gou->body()) {
    hb->setAllowRotation(false);
    hb->setMass(1);
  }
  if (auto pb = biao->body()) pb->setMass(1);

  _trackLine = platform::display::Canvas::create();
  _trackLine->setY(kZeroMarkY);
  addChild(_trackLine);
  addBody(_headgou);
  if (auto rb = _headgou->body()) {
    rb->setMass(0.1);
    rb->setRotation(_body->rotation());
  }
  _headgou->setConnectPosition(kRingConnect);

  _text = platform::display::TextField::create(kLabelWidth, kLabelHeight, "0.00N");
  _text->setFontName("Verdana");
  _text->setFontSize(kLabelFontSize);
  _text->setColor(0xFFFFFF);
  _text->setHAlign("center");
  _text->setX(-kLabelWidth / 2);
  _text->setY(kLabelY);
  _text->setTouchable(false);
  addChild(_text);

  createJoint();

  std::weak_ptr<SpringTension> weak = std::static_pointer_cast<SpringTension>(shared_from_this());
  _knobListener = _tiaoWindow->addEventListener(TouchEvent::TOUCH, [weak](Event& e) {
    if (auto self = weak.lock()) self->onKnobTouch(e);
  });
  auto onHook = [weak](Event& e) {
    if (auto self = weak.lock()) self->onHookTouch(e);
  };
  _gouListener = gou->addEventListener(TouchEvent::TOUCH, onHook);
  _headListener = _headgou->addEventListener(TouchEvent::TOUCH, onHook);
  _bindListener = gou->addEventListener(HockBaseEvent::BIND_JOINT, [weak](Event&) {
    if (auto self = weak.lock()) self->onHookBound();
  });
  // Lifting the scale straight up lets go of what its hook holds.
  liftWatch_.start(*this, gou);
}

void SpringTension::createJoint() {
  auto pb = biao ? biao->body() : nullptr;
  auto hb = gou ? gou->body() : nullptr;
  auto rb = _headgou ? _headgou->body() : nullptr;
  if (!_body || !pb || !hb || !rb || !_body->world()) return;
  jointArr.clear();

  // Pointer and hook slide on the housing's axis; the rod ties them together.
  pb->setPosition(toWorld({0, kPointerGuideY}));
  jointArr.push_back(JointUtil::createLineJoint(_body, pb, toWorld({0, kPointerGuideY}), pb->position(),
                                                {0, -kPointerGuideY}, 0, kPointerGuideLength));
  hb->setPosition(toWorld({0, kHookGuideY}));
  jointArr.push_back(JointUtil::createLineJoint(_body, hb, toWorld({0, kHookGuideY}), hb->position(),
                                                {0, kHookGuideY}, 0, kHookGuideLength));
  const double rod = platform::phys::geom::distance(pb->position(), hb->position());
  jointArr.push_back(JointUtil::createDistanceJoint(pb, hb, pb->position(), hb->position(), rod, rod));

  // The spring: rest length 0 from the zero point to the pointer.
  _spingJoing = JointUtil::createSpringJoint(_body, pb, toWorld({0, kPointerGuideY}), pb->position());
  if (_rangeSet) {
    _spingJoing->frequency = kRangeFrequency[_maxRange];
    _spingJoing->damping = kRangeFrequency[_maxRange] / 3;
  } else {
    _spingJoing->frequency = 16.25;
    _spingJoing->damping = 5;
  }
  jointArr.push_back(_spingJoing);

  // Held in the air at the top of the housing.
  _headPj = JointUtil::createPivotJoint(_body, world().staticBody(), {0, kTopY}, toWorld({0, kTopY}));
  _headPj->frequency = 20;
  _headPj->damping = 5;
  jointArr.push_back(_headPj);

  rb->setPosition(toWorld({0, kTopY - kRingLift}));
  rb->setRotation(_body->rotation());
  jointArr.push_back(JointUtil::createWeldJoint(_body, rb, {0, kTopY}, {0, kRingLift}));
}

// --- every frame ---

void SpringTension::update() {
  Box::update();
  auto pb = biao ? biao->body() : nullptr;
  auto hb = gou ? gou->body() : nullptr;
  if (!_body || !pb || !hb || !_text) return;

  // 2. Pointer and hook turn with the housing.
  const double r = rotation();
  pb->setRotation(r);
  biao->setRotation(r);
  gou->setRotation(r);

  // 3. Holding and turning.
  updateHold();
  if (_springRotation != -1) {
    auto partner = gou->bind.lock();
    if (partner && dynamic_cast<LeverHook*>(partner.get())) {
      // Hanging on a lever: free to swing whatever orientation was chosen.
      _springRotation = -1;
      _body->setAllowRotation(true);
      return;
    }
    _body->setAllowRotation(false);
    _body->setAngularVel(0);
  }

  recoverIfTornApart();

  // 4. Travel.
  const double t = _body->worldPointToLocal(pb->position()).y - kZeroMarkY;
  _travel = t;
  const double p = pointerOffset();

  // 5. Track of the largest travel.
  if (_openTrack && t > _trackY) {
    _trackY = t;
    auto& gr = _trackLine->graphics();
    gr.clear();
    gr.lineStyle(kTrackLineWidth, kTrackColour);
    gr.moveTo(0, 0);
    gr.lineTo(0, std::max(0.0, t + p));
  }

  // 6. The rod between the housing and the hook.
  auto& rod = _rodLine->graphics();
  rod.clear();
  rod.lineStyle(kRodLineWidth, kRodColour);
  rod.moveTo(0, 0);
  rod.lineTo(0, t);

  // 7. Reading, gravity and text: the model reads, the view shows.
  SpringTensionReading::Inputs in;
  in.travel = t;
  in.pointerOffset = p;
  in.range = _maxRangeNum;
  in.fullTravel = fullTravel();
  in.gravityY = world().gravity().y;
  in.grams = _showNorG == 1;
  in.nearForce = nearForce;
  in.lastForce = oriWNum;
  const auto reading = SpringTensionReading::read(in);
  force = reading.force;
  g = reading.g;
  if (!reading.grams) _showNorG = 0;  // grams only at standard gravity
  if (nearForce >= 0) oriWNum = reading.force;
  _text->setText(reading.text);

  // 10. The knob reacts only while nothing hangs and the scale is off zero.
  const bool hooked = hookJoined();
  _tiaoWindow->setTouchable(!hooked && !reading.atZero);

  // 11. Once adjusted, an unloaded scale returns to zero by itself: only
  // while nothing at all pulls on the hook (a rope or a joint of another
  // kind holds a load without joining the hook).
  if (_hasTiaoling && !hookPulled() && !_goutouch && !_bgTouched && !reading.atZero) zeroNow();

  // 12. A hook dragged too far from its partner lets go.
  if (hooked) {
    auto partner = gou->bind.lock();
    auto other = partner ? partner->body() : nullptr;
    const double a = gou->rotation();
    const double hookHeight = std::abs(kHookWidth * std::sin(a)) * gou->scaleX() +
                              std::abs(kHookHeight * std::cos(a)) * gou->scaleY();
    if (other && platform::phys::geom::distance(hb->position(), other->position()) > 2 * hookHeight)
      gou->unlockJoint0();
  }

  // 13. Constant-speed pull: the held point walks along the axis towards the top.
  if (_timesMoveRate != 0 && _headPj) {
    const auto a = _headPj->anchor2;
    if (a.x > physics::AppStr::W || a.x < 0 || a.y < 0 || a.y > physics::AppStr::H() || reading.overRange) {
      _timesMoveRate = 0;
      _headPj->stiff = true;
      _headPj->anchor2 = toWorld({0, kTopY});
      return;
    }
    _body->setAngularVel(0);
    const double rot = _body->rotation();
    _headPj->anchor2 = {a.x + std::sin(rot) * _timesMoveRate, a.y - std::cos(rot) * _timesMoveRate};
    _headPj->stiff = false;
  } else if (_headPj) {
    _headPj->stiff = true;
  }
}

void SpringTension::recoverIfTornApart() {
  auto pb = biao->body();
  auto hb = gou->body();
  const auto pointer = _body->worldPointToLocal(pb->position());
  const auto hook = _body->worldPointToLocal(hb->position());
  const bool held = _headPj && _headPj->active;
  // A soft pin (a constant-speed pull) lets the top trail its point.
  const double slip =
      held && _headPj->stiff ? platform::phys::geom::distance(toWorld({0, kTopY}), _headPj->anchor2) : 0;
  const bool sane = std::isfinite(pointer.x) && std::isfinite(pointer.y) && std::isfinite(hook.x) &&
                    std::isfinite(hook.y) && std::isfinite(slip);
  // A part flung far faster than any load moves it has met the end stop
  // under a load the guides cannot stop: caught here, before the next step
  // integrates that speed.
  const auto flung = [this](const std::shared_ptr<phys::Body>& b) {
    const auto v = b->velocity() - _body->velocity();
    return !(std::hypot(v.x, v.y) < kPartSaneSpeed);
  };
  if (sane && !flung(pb) && !flung(hb) && std::abs(pointer.x) < kAxisSlack && std::abs(hook.x) < kAxisSlack && pointer.y > kPointerSaneMin &&
      pointer.y < kPointerSaneMax && slip < kPinSlack && std::isfinite(_body->rotation())) {
    _saneRotation = _body->rotation();
    return;
  }
  // The guides could not hold what hangs on the hook (a heavy load dropped
  // onto the end stop): let it go and put the scale back together.
  physics::Printer::print("SpringTension", "torn apart, hook parted", ID);
  if (hookJoined()) gou->unlockJoint0();
  const double r = _saneRotation;
  _body->setRotation(r);
  if (held) {
    _body->setPosition({_headPj->anchor2.x + std::sin(r) * kTopY, _headPj->anchor2.y - std::cos(r) * kTopY});
  }
  _body->setVelocity({0, 0});
  _body->setAngularVel(0);
  for (auto& b : {pb, hb, _headgou->body()}) {
    if (!b) continue;
    b->setVelocity({0, 0});
    b->setAngularVel(0);
    b->setRotation(r);
  }
  // New joints: the old ones still carry the impulses that tore the scale apart.
  const bool wasHeld = held;
  const auto anchor = _headPj ? _headPj->anchor2 : toWorld({0, kTopY});
  for (auto it = jointArr.rbegin(); it != jointArr.rend(); ++it)
    if (auto* w = (*it)->world()) w->removeConstraint(*it);
  createJoint();
  if (_headPj) {
    _headPj->anchor2 = anchor;
    _headPj->active = wasHeld;
  }
}

void SpringTension::updateHold() {
  if (!_headPj) return;
  const bool ringJoined = _headgou && _headgou->bind.lock() && _headgou->getJoint();
  if (ringJoined) {
    // Hanging by the ring from another scale: the pin follows the top.
    _headPj->active = false;
    _headPj->anchor2 = toWorld({0, kTopY});
  } else if (!_bgTouched) {
    _headPj->active = true;
  }
  const bool hooked = gou && hookJoined();
  const bool mayTurn = hooked || _goutouch || ringJoined;
  _body->setAllowRotation(mayTurn);
  if (!mayTurn) _body->setAngularVel(0);
}

void SpringTension::reHoldAtTop() {
  if (!_headPj) return;
  _headPj->active = true;
  _headPj->anchor2 = toWorld({0, kTopY});
}

void SpringTension::zeroNow() {
  _pointerP = SpringTensionReading::zeroingOffset(_travel);
  if (_biaoImg) _biaoImg->setY(_pointerP);
}

double SpringTension::knobOffset() const { return _tiao ? _tiao->y() : _knobU; }
double SpringTension::pointerOffset() const { return _biaoImg ? _biaoImg->y() : _pointerP; }

// --- settings ---

double SpringTension::springStiffness() const {
  auto pb = biao ? biao->body() : nullptr;
  if (!_spingJoing || !_body || !pb) return 0;
  return SpringTensionReading::stiffness(_spingJoing->frequency, _body->mass(), pb->mass());
}

double SpringTension::fullTravel() const {
  return SpringTensionReading::fullTravel(_maxRangeNum, springStiffness());
}

double SpringTension::ownStretch() const {
  auto pb = biao ? biao->body() : nullptr;
  auto hb = gou ? gou->body() : nullptr;
  const double k = springStiffness();
  if (!pb || !hb || !(k > 0)) return 0;
  // The spring carries the pointer and the hook (the rod joins them).
  const auto gl = _body->worldVectorToLocal(world().gravity());
  return (pb->mass() + hb->mass()) * gl.y / k;
}

void SpringTension::setMaxRange(int index) {
  // The zero stays where it was set: the pointer's picture moves by the
  // change of the stretch that the scale's own moving parts give.
  const double before = ownStretch();
  applyRange(index);
  if (_body && _biaoImg && index >= 0) {
    _pointerP += before - ownStretch();
    _biaoImg->setY(_pointerP);
  }
}

void SpringTension::applyRange(int index) {
  _maxRange = std::clamp(index, 0, 2);
  _rangeSet = true;
  if (_figures) _figures->setCurrentFrame(std::min(_maxRange, _figures->numFrames() - 1));
  if (_spingJoing) {
    _spingJoing->frequency = kRangeFrequency[_maxRange];
    _spingJoing->damping = _spingJoing->frequency / 3;
  }
  _maxRangeNum = 5 * std::pow(2, _maxRange);
}

void SpringTension::setOpenTrack(bool on) {
  _openTrack = on;
  if (_trackLine) _trackLine->graphics().clear();
  _trackY = 0;
}

bool SpringTension::hookJoined() const {
  // A joint that broke leaves the partner named but holds nothing.
  return gou && gou->bind.lock() && gou->getJoint();
}

bool SpringTension::canSpringRotate() const { return !hookJoined(); }

bool SpringTension::hookPulled() const {
  if (hookJoined()) return true;
  auto hb = gou ? gou->body() : nullptr;
  if (!hb) return false;
  for (auto* c : hb->constraints()) {
    if (!c || !c->active || !c->world()) continue;
    const bool own = std::any_of(jointArr.begin(), jointArr.end(), [c](const auto& j) { return j.get() == c; });
    if (!own) return true;
  }
  // A load resting on the hook (a collision, not the sensors' overlaps).
  for (const auto& a : hb->arbiters())
    if (a.isCollision()) return true;
  return false;
}

void SpringTension::setSpringRotation(int k) {
  _springRotation = (k >= 0 && k <= 3) ? k : -1;
  if (_springRotation == -1 || !canSpringRotate() || !_body || !_headPj) return;
  _headPj->active = false;
  // The housing and every part it guides turn together about the housing's
  // centre: a paused bench solves no joint, so parts left behind would look
  // torn off, and the scale would be put back unturned.
  const double r = _springRotation * M_PI / 2;
  const double turn = r - _body->rotation();
  const phys::Vec2 c = _body->position();
  for (auto& part : {_body, biao ? biao->body() : nullptr, gou ? gou->body() : nullptr,
                     _headgou ? _headgou->body() : nullptr}) {
    if (!part) continue;
    part->setPosition(c + (part->position() - c).rotated(turn));
    part->setRotation(r);
  }
  reHoldAtTop();
  std::weak_ptr<SpringTension> weak = std::static_pointer_cast<SpringTension>(shared_from_this());
  auto putBack = [weak] {
    auto self = weak.lock();
    if (!self || !self->_body || !self->biao || !self->biao->body()) return;
    self->biao->body()->setPosition(self->toWorld({0, kZeroMarkY}));
  };
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
    timers->setTimeout(10, putBack, weak);
  else
    putBack();
}

void SpringTension::setTimesMoveRate(int rate) { _timesMoveRate = std::clamp(rate, 0, 4); }

void SpringTension::jointHockWood(const std::shared_ptr<MechanicsBase>& owner) {
  auto* block = dynamic_cast<IHookWood*>(owner.get());
  const int k = _springRotation;
  if (!block || (k != 1 && k != 3) || !block->ishorizon() || !_body || !gou || !gou->body()) return;
  auto blockBody = owner->body();
  auto blockHook = block->hookBody();
  if (!blockBody || !blockHook) return;
  // The scale's hook comes 21 px beside the block's hook, so that its
  // joining point, turned with the housing, lands on the block hook's centre.
  auto hb = gou->body();
  const phys::Vec2 to{blockHook->position().x + _body->position().x - hb->position().x + 21.0 * (2 - k),
                      blockBody->position().y};
  const phys::Vec2 d = to - _body->position();
  // The parts move along with the housing, so the guides hold them as they are.
  for (auto& b : {_body, biao ? biao->body() : nullptr, hb, _headgou ? _headgou->body() : nullptr})
    if (b) b->setPosition(b->position() + d);
  hb->setPosition({hb->position().x, blockBody->position().y});
  if (_headPj) _headPj->anchor2 = toWorld({0, kTopY});
  if (auto& hand = MechConst::handJoint(); hand && hand->active) hand->active = false;
  _springRotation = -1;
}

void SpringTension::onHookBound() {
  auto partner = gou ? gou->bind.lock() : nullptr;
  if (!hookJoined() || !partner || !dynamic_cast<IHookWood*>(partner->bindParent.lock().get())) return;
  // Dropped onto a block's hook, the scale stays where it joined.
  if (auto drag = std::dynamic_pointer_cast<DragToolManager>(MechTouchManager::getInstance().retrieveManager("drag")))
    drag->clearEndAndTan();
  reHoldAtTop();
  _bgTouched = false;
}

void SpringTension::lineUpWithBoard() {
  auto partner = gou ? gou->bind.lock() : nullptr;
  auto owner = partner ? partner->bindParent.lock() : nullptr;
  auto* block = dynamic_cast<IHookWood*>(owner.get());
  if (!hookJoined() || !block || !owner->body() || !_body) return;
  std::shared_ptr<phys::Body> board;
  for (auto& b : BodyUtil::getAllCollisionBodys(owner->body(), true)) {
    if (b && dynamic_cast<ILongBoard*>(BodyUtil::getView(*b).get())) {
      board = b;
      break;
    }
  }
  if (!board) return;
  const double b = board->rotation();
  double r = _body->rotation();
  bool changed = false;
  if (std::abs(r + M_PI / 2 - b) < 0.1 && r != b - M_PI / 2) {
    r = b - M_PI / 2;
    changed = true;
  } else if (std::abs(r - M_PI / 2 - b) < 0.1 && r != b + M_PI / 2) {
    r = b + M_PI / 2;
    changed = true;
  }
  if (!changed) return;
  // Parallel to the board, its axis through the block's hook.
  const double x0 = board->worldPointToLocal(_body->worldCOM()).x;
  auto blockHook = block->hookBody();
  const double y0 = board->worldPointToLocal(blockHook ? blockHook->position() : owner->body()->position()).y;
  const phys::Vec2 d = board->localPointToWorld({x0, y0}) - _body->position();
  const double turn = r - _body->rotation();
  const phys::Vec2 c = _body->position();
  for (auto& part : {_body, biao ? biao->body() : nullptr, _headgou ? _headgou->body() : nullptr}) {
    if (!part) continue;
    part->setPosition(c + (part->position() - c).rotated(turn) + d);
    part->setRotation(r);
  }
  reHoldAtTop();
}

bool SpringTension::sensorEnabled() const { return SensorShapes::enabled(_body); }

void SpringTension::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

// --- touches ---

void SpringTension::onKnobTouch(Event& event) {
  auto* te = dynamic_cast<TouchEvent*>(&event);
  if (!te || !_tiaoWindow) return;
  auto touch = te->getTouch(*_tiaoWindow);
  if (!touch) return;
  switch (touch->phase()) {
    case TouchPhase::Began:
      if (!isDragOrMove()) return;
      _tiaoTouched = true;
      event.stopPropagation();  // the knob takes the touch: no drag starts
      break;
    case TouchPhase::Moved:
      if (!_tiaoTouched) return;
      event.stopPropagation();
      if (hookJoined()) return;
      _knobU = kKnobZero;
      _tiao->setY(_knobU);
      zeroNow();
      _hasTiaoling = true;
      break;
    case TouchPhase::Ended:
      if (!_tiaoTouched) return;
      _tiaoTouched = false;
      event.stopPropagation();
      break;
    default:
      break;
  }
}

void SpringTension::onHookTouch(Event& event) {
  auto* te = dynamic_cast<TouchEvent*>(&event);
  if (!te || te->touches().empty()) return;
  const auto& touch = te->touches().front();
  const auto phase = touch->phase();
  if (phase == TouchPhase::Began) {
    _goutouch = true;
    _touchxy = touch->globalY();
    if (event.currentTarget() == gou.get()) _springRotation = -1;
  } else if (phase == TouchPhase::Ended) {
    lineUpWithBoard();
    _goutouch = false;
    if (_body) {
      _body->setAllowRotation(false);
      _body->setAngularVel(0);
    }
    // A touch that ends at the height where it began lets a joined hook go.
    HockBase* touched = event.currentTarget() == gou.get() ? static_cast<HockBase*>(gou.get())
                        : event.currentTarget() == _headgou.get() ? static_cast<HockBase*>(_headgou.get())
                                                                  : nullptr;
    if (touched && touched->bind.lock() && touched->getJoint() && touch->globalY() == _touchxy)
      touched->unlockJoint0();
  }
}

void SpringTension::onBegin(platform::display::Touch& touch) {
  Box::onBegin(touch);
  if (!isDragOrMove() || !_headPj) return;
  // On the housing picture, also where its figures or the pointer lie over it.
  const auto at = bg ? touch.getLocation(*bg) : platform::display::Point{-1, -1};
  if (bg && at.x >= 0 && at.y >= 0 && at.x <= bg->width() / std::max(1e-9, std::abs(bg->scaleX())) &&
      at.y <= bg->height() / std::max(1e-9, std::abs(bg->scaleY()))) {
    // Let the drag tool carry the whole scale.
    _headPj->active = false;
    _bgTouched = true;
  }
}

void SpringTension::onMoved(platform::display::Touch&) { setTimesMoveRate(0); }

void SpringTension::onEnd(platform::display::Touch&) {
  lineUpWithBoard();
  if (_bgTouched) {
    reHoldAtTop();
    _bgTouched = false;
  }
  _tiaoTouched = false;
  setTimesMoveRate(0);
}

// --- records ---

SpringTension::Value SpringTension::getData() {
  Value r = Box::getData();
  r["gouID"] = gou ? Value(gou->ID) : Value::null();
  r["headID"] = _headgou ? Value(_headgou->ID) : Value::null();
  if (gou) r["lastGou"] = gou->getData();
  if (_headgou) r["headGou"] = _headgou->getData();
  Value tiaoling = Value::array();
  tiaoling.push(knobOffset());
  tiaoling.push(pointerOffset());
  r["tiaoling"] = std::move(tiaoling);
  r["openTrack"] = _openTrack;
  r["springRotation"] = _springRotation;
  r["maxRange"] = _maxRange;
  r["timesMoveRate"] = _timesMoveRate;
  r["forceRange"] = _forceRange;
  // The display kind is the user's choice too: kept with the record.
  r["showNorG"] = _showNorG;
  return r;
}

void SpringTension::setDataBeforeAddToStage(const Value& record) {
  Box::setDataBeforeAddToStage(record);
  if (!record.isObject()) return;
  if (record["gouID"].isString() && gou)
    utils::UIDUtil::bind(record["gouID"].asString(), std::static_pointer_cast<utils::IIdentified>(gou));
  if (record["headID"].isString() && _headgou)
    utils::UIDUtil::bind(record["headID"].asString(), std::static_pointer_cast<utils::IIdentified>(_headgou));
}

void SpringTension::setData(const Value& record) {
  if (!record.isObject()) return;
  std::optional<phys::Vec2> savedHook;
  if (gou && record["lastGou"].isObject()) {
    gou->setData(record["lastGou"]);
    if (gou->body()) savedHook = gou->body()->position();
  }
  if (_headgou && record["headGou"].isObject()) _headgou->setData(record["headGou"]);
  Box::setData(record);
  // The joints put pointer and hook at rest: give them back the stretch they
  // had, so that a load saved hanging still meets the hook where it was.
  auto pb = biao ? biao->body() : nullptr;
  auto hb = gou ? gou->body() : nullptr;
  if (savedHook && _body && pb && hb) {
    const double t = _body->worldPointToLocal(*savedHook).y - kHookGuideY;
    if (std::isfinite(t) && t > 0) {
      const auto d = _body->localVectorToWorld({0, std::min(t, kPointerGuideLength)});
      pb->setPosition(pb->position() + d);
      hb->setPosition(hb->position() + d);
    }
  }
  // The build laid the hook's view out afresh: it stands where it was saved
  // until the next frame puts it on its body, so a record taken before then
  // is the one restored.
  if (hb) gou->placeViewAsSaved(record["lastGou"]);
  const auto& tl = record["tiaoling"];
  if (tl.isArray() && tl.size() >= 2) {
    const double u = tl[0].toNumber(), p = tl[1].toNumber();
    if (std::isfinite(u)) {
      _knobU = std::clamp(u, kKnobMin, kKnobMax);
      if (_tiao) _tiao->setY(_knobU);
    }
    if (std::isfinite(p)) {
      // Within the pointer's travel: a record cannot push the zero off the scale.
      _pointerP = std::clamp(p, -205.0, 205.0);
      if (_biaoImg) _biaoImg->setY(_pointerP);
    }
    setOpenTrack(record["openTrack"].toBool());
    setSpringRotation(record["springRotation"].isUndefined() ? -1 : record["springRotation"].toInt());
    applyRange(record["maxRange"].toInt());  // the saved offset belongs to the saved range
    setTimesMoveRate(record["timesMoveRate"].toInt());
    const double fr = record["forceRange"].toNumber();
    _forceRange = std::isfinite(fr) ? fr : 0;
  }
  if (record["showNorG"].isNumber()) setShowNorG(record["showNorG"].toInt());
  _hasTiaoling = false;
}

void SpringTension::destory() {
  for (auto it = jointArr.rbegin(); it != jointArr.rend(); ++it) {
    (*it)->active = false;
    if (auto* w = (*it)->world()) w->removeConstraint(*it);
  }
  jointArr.clear();
  _spingJoing.reset();
  _headPj.reset();
  if (_tiaoWindow && _knobListener) _tiaoWindow->removeEventListener(TouchEvent::TOUCH, _knobListener);
  if (gou && _gouListener) gou->removeEventListener(TouchEvent::TOUCH, _gouListener);
  if (_headgou && _headListener) _headgou->removeEventListener(TouchEvent::TOUCH, _headListener);
  if (gou && _bindListener) gou->removeEventListener(HockBaseEvent::BIND_JOINT, _bindListener);
  _knobListener = _gouListener = _headListener = _bindListener = 0;
  liftWatch_.stop(*this);
  for (std::shared_ptr<MechanicsBase> part :
       {std::static_pointer_cast<MechanicsBase>(gou), std::static_pointer_cast<MechanicsBase>(biao),
        std::static_pointer_cast<MechanicsBase>(_headgou)}) {
    if (!part) continue;
    if (part->parent() && part->parent() == parent()) part->removeFromParent();
    part->destory();
  }
  if (_figures) _figures->stop();
  Box::destory();
}

}  // namespace mech
