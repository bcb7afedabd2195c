#include "mech/apparatus/twoPulleyBoard/Crownblockboard.h"

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/hook/HockGouBottom.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "platform/display/Canvas.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/phys/CbType.h"
#include "platform/phys/ConstraintListener.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Utf8.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {

// The cart's wheels in the cart's coordinates, and the strings' points.
constexpr Vec2 kLeftWheel{-25, 25}, kRightWheel{25, 25};
constexpr Vec2 kPulleyAt{432, -43};
constexpr Vec2 kHookSide{455, -35};   // where a string leaves a pulley downwards
constexpr Vec2 kPulleyTop{450, -62};  // where it leaves a pulley towards the cart
constexpr double kHookSideDrawnY = -25;
constexpr Vec2 kHookString{0, -13};  // on the hook
constexpr double kCartStringY = -10;  // on the cart, at its ends
constexpr double kSurfaceTop = -15;
// The twisted clip's string ends, moved from the cart's ends, per frame 0..2.
constexpr Vec2 kTwistLeft[3] = {{16, -5}, {26, -8}, {40, -5}};
constexpr Vec2 kTwistRight[3] = {{-15, 23}, {-15, 34}, {-22, 38}};
// The nearest a hook comes to where its string leaves the pulley (px): the
// string's direction is undefined at that point, and a hook drawn into it
// would be flung.
constexpr double kEndStop = 20;
// Stops at the board's ends under the pulley brackets, which a wheel runs
// against when a string is slack (px).
constexpr double kBumperW = 10, kBumperH = 30;
// A saved part farther than this from the board's origin is refused (px).
constexpr double kMaxReach = 1500;
// Longest saved identifier bound.
constexpr std::size_t kMaxIdLength = 64;

void removeFromWorld(const std::shared_ptr<phys::Constraint>& c) {
  if (c)
    if (auto* w = c->world()) w->removeConstraint(c);
}

platform::core::Value pointValue(Vec2 p) {
  auto v = platform::core::Value::object();
  v["x"] = p.x;
  v["y"] = p.y;
  return v;
}

std::optional<Vec2> pointFrom(const platform::core::Value& v, const char* key) {
  if (!v.isObject() || !v["x"].isNumber() || !v["y"].isNumber()) return std::nullopt;
  const Vec2 p{v["x"].toNumber(), v["y"].toNumber()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::hypot(p.x, p.y) > kMaxReach) {
    physics::Printer::print("Crownblockboard", "saved place refused", key);
    return std::nullopt;
  }
  return p;
}

std::shared_ptr<display::DisplayObject> centred(const char* name, double w, double h) {
  auto p = ImageUtil::pictureOr(Crownblockboard::kAtlas, name, w, h);
  p->setPivotX(p->width() / 2);
  p->setPivotY(p->height() / 2);
  p->setTouchable(false);
  return p;
}

}  // namespace

std::shared_ptr<Crownblockboard> Crownblockboard::create() {
  return std::shared_ptr<Crownblockboard>(new Crownblockboard());
}

Crownblockboard::Crownblockboard() {
  setAllowSlice(false);
  setAllowRotation(false);
  _dragRect = Rectangle{-500, -180, 1000, 260};
}

Crownblockboard::~Crownblockboard() = default;

std::optional<Crownblockboard::Point> Crownblockboard::footholdGlobalPoint() const {
  return Point{761, physics::AppStr::H() / 2.0 - 177};
}

Vec2 Crownblockboard::local(const std::shared_ptr<phys::Body>& b) const {
  if (!b || !_body) return {};
  return _body->worldPointToLocal(b->position());
}

// The base box is only a sensor; the board's surface is the solid box.
void Crownblockboard::createShape() {
  auto base = BodyUtil::createRectShape(-400, -10 - 77 / 2.0, 800, 77);
  base->setSensorEnabled(true);
  _body->addShape(base);
  _body->addShape(BodyUtil::createRectShape(-400, kSurfaceTop, 800, 30));
  for (double x : {-400 - kBumperW, 400.0})
    _body->addShape(BodyUtil::createRectShape(x, kSurfaceTop - kBumperH, kBumperW, kBumperH));
}

void Crownblockboard::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  const auto self = std::static_pointer_cast<Crownblockboard>(shared_from_this());
  std::weak_ptr<Crownblockboard> weak = self;

  _muban = centred("muban", 920, 100);
  addChild(_muban);
  _lineSp = display::Canvas::create();
  _lineSp->setTouchable(false);
  addChild(_lineSp);
  _lPulley = centred("hualun", 46, 46);
  _rPulley = centred("hualun", 46, 46);
  _lPulley->setX(-kPulleyAt.x);
  _rPulley->setX(kPulleyAt.x);
  for (auto& p : {_lPulley, _rPulley}) {
    p->setY(kPulleyAt.y);
    addChild(p);
  }
  buildCart();

  _lh = buildHook(hookStart(true));
  _lString = buildString(true);
  _rh = buildHook(hookStart(false));
  _rString = buildString(false);

  const std::string label = physics::Locale::getInstance().getProperty("crownblockboard_twist");
  // The Chinese label is spread over the button; a longer translation is set plainly so that it fits.
  const bool spread = platform::ui::utf8::decode(label).size() <= 4;
  _btn = ControlsViewUtil::simpleButton(
      label, 30, [spread](platform::ui::ButtonParams& p) { p.labelOffsetX = spread ? 5 : 0; },
      [spread](platform::ui::TextFormat& f) { f.setLetterSpacing(spread ? 10 : 0); });
  _btn->setY(30);
  _btn->setX(-_btn->width() / 2);
  addChild(_btn);
  _btn->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto s = weak.lock()) s->twist();
  });

  _carClip = display::MovieClip::create(getTextures(kAtlas, "car"));
  if (_carClip) {
    _carClip->stop();
    _carClip->setPivotX(_carClip->width() / 2);
    _carClip->setPivotY(_carClip->height() / 2);
    _carClip->setVisible(false);
    _carClip->setTouchable(false);
    _carSp->addChild(_carClip);
  }
}

void Crownblockboard::buildCart() {
  auto& w = world();
  _cheshen = centred("cheshen", kCartW, kCartH);
  _carWidth = _cheshen->width();
  _llunPic = centred("lunzi", 2 * kWheelRadius, 2 * kWheelRadius);
  _rlunPic = centred("lunzi", 2 * kWheelRadius, 2 * kWheelRadius);
  _wheelR = _llunPic->width() / 2;
  _llunPic->setX(kLeftWheel.x);
  _llunPic->setY(kLeftWheel.y);
  _rlunPic->setX(kRightWheel.x);
  _rlunPic->setY(kRightWheel.y);
  _carlingjian = display::Sprite::create();
  _carlingjian->addChild(_cheshen);
  _carlingjian->addChild(_llunPic);
  _carlingjian->addChild(_rlunPic);
  _carSp = display::Sprite::create();
  _carSp->setTouchable(false);
  _carSp->addChild(_carlingjian);
  addChild(_carSp);

  // The cart stands with its wheels on the surface (their centres a radius above it).
  const Vec2 cartAt{0, kSurfaceTop - _wheelR - kLeftWheel.y};
  _carSp->setX(cartAt.x);
  _carSp->setY(cartAt.y);
  _carBody = phys::Body::create(phys::BodyType::Dynamic, _body->localPointToWorld(cartAt));
  auto box = BodyUtil::createRectShape(-_carWidth / 2, -_cheshen->height() / 2, _carWidth, _cheshen->height());
  box->setSensorEnabled(true);
  _carBody->addShape(box);
  _carBody->setAllowRotation(false);
  w.addBody(_carBody);
  _carBody->setMass(kCartMass);

  auto wheel = [&](Vec2 at, std::shared_ptr<phys::PivotJoint>& pivot) {
    auto b = phys::Body::create(phys::BodyType::Dynamic, _carBody->localPointToWorld(at));
    b->addShape(phys::Shape::circle(_wheelR, {}, phys::Material::defaults()));
    w.addBody(b);
    b->setMass(kWheelMass);
    pivot = JointUtil::createPivotJoint(_carBody, b, at, {0, 0});
    return b;
  };
  _llun = wheel(kLeftWheel, _lPivot);
  _rlun = wheel(kRightWheel, _rPivot);
}

// A hook hangs plumb under its pulley on a string 1 px short of taut: one
// dropped onto a stiff string would tear its load off.
Vec2 Crownblockboard::hookStart(bool left) const {
  const double s = left ? -1 : 1;
  const Vec2 cart = _carBody ? local(_carBody) : Vec2{0, kSurfaceTop - _wheelR - kLeftWheel.y};
  const Vec2 end{cart.x + s * _carWidth / 2, cart.y + kCartStringY};
  const double cartSide = std::hypot(end.x - s * kPulleyTop.x, end.y - kPulleyTop.y);
  const double hookSide = std::max(kEndStop, kStringMax - cartSide - 1);
  return {s * kHookSide.x, kHookSide.y + hookSide - kHookString.y};
}

std::shared_ptr<HockGouBottom> Crownblockboard::buildHook(Vec2 at) {
  auto h = HockGouBottom::create(centred("hock", 20, 40));
  h->setAllowSaveData(false);
  h->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  addBody(h);
  h->init();
  if (auto b = h->body()) {
    b->setMass(kHookMass);
    // A light hook free to turn between its string and its load, each joint
    // stiff, would shake itself loose; it hangs upright as the string pulls.
    b->setAllowRotation(false);
    b->setPosition(_body->localPointToWorld(at));
    h->setX(b->position().x);
    h->setY(b->position().y);
  }
  return h;
}

std::shared_ptr<phys::PulleyJoint> Crownblockboard::buildString(bool left) {
  const auto& hook = left ? _lh : _rh;
  if (!hook || !hook->body()) return nullptr;
  const double s = left ? -1 : 1;
  auto j = phys::PulleyJoint::create({_body, hook->body(), _body, _carBody},
                                     {Vec2{s * kHookSide.x, kHookSide.y}, kHookString,
                                      Vec2{s * kPulleyTop.x, kPulleyTop.y}, Vec2{s * _carWidth / 2, kCartStringY}},
                                     0, kStringMax, 1);
  j->stiff = true;
  j->setIgnore(true);
  world().addConstraint(j);
  auto stop = phys::DistanceJoint::create(_body, hook->body(), Vec2{s * kHookSide.x, kHookSide.y}, kHookString,
                                          kEndStop, kStringMax);
  stop->setIgnore(true);
  world().addConstraint(stop);
  (left ? _lStop : _rStop) = stop;
  return j;
}

// --- twisting ---

bool Crownblockboard::pinned() const { return _bindCarJoint && _bindCarJoint->world(); }

void Crownblockboard::twist() {
  if (!_body || !_carBody || _twistShown) return;
  auto& w = world();
  _bindCarJoint = phys::PivotJoint::create(_body, _carBody, local(_carBody), {0, 0});
  _bindCarJoint->stiff = true;
  _bindCarJoint->setIgnore(true);
  const auto type = phys::CbType::create("crownblockboardPin");
  _bindCarJoint->cbTypes().add(type);
  _bindCarJoint->breakUnderForce = true;
  _bindCarJoint->maxForce = kPinMaxForce;
  _bindCarJoint->removeOnBreak = true;
  w.addConstraint(_bindCarJoint);
  if (_breakListener) w.removeListener(_breakListener);
  std::weak_ptr<Crownblockboard> weak = std::static_pointer_cast<Crownblockboard>(shared_from_this());
  // Acted on in the next update, outside the engine's step.
  _breakListener = phys::ConstraintListener::create({type}, [weak](phys::ConstraintCallback&) {
    if (auto s = weak.lock()) s->_pinBroke = true;
  });
  w.addListener(_breakListener);
  _pinBroke = false;
  _twistShown = true;
  _turning = false;
  _clipFrame = kTwistedFrame;
  if (_carClip) {
    _carClip->setCurrentFrame(_clipFrame);
    _carClip->setVisible(true);
  }
  _carlingjian->setVisible(false);
  _checking = true;
}

void Crownblockboard::startUntwist() {
  _checking = false;
  if (_breakListener) world().removeListener(_breakListener);
  _breakListener.reset();
  _turning = true;
  _turnTime = 0;
}

void Crownblockboard::showInLine() {
  _turning = false;
  _twistShown = false;
  _clipFrame = 0;
  if (_carClip) {
    _carClip->setCurrentFrame(0);
    _carClip->setVisible(false);
  }
  _carlingjian->setVisible(true);
  removeFromWorld(_bindCarJoint);
}

// --- every frame ---

void Crownblockboard::update() {
  MechanicsBase::update();
  if (!_body || !_carBody) return;
  const bool playing = MechEngine::getInstance().play();
  if (_pinBroke) {
    _pinBroke = false;
    if (playing && _checking) startUntwist();
  }
  if (_checking && playing && ((_lh && _lh->isUseing) || (_rh && _rh->isUseing))) startUntwist();
  if (_turning) {
    // The turn back runs on the display clock: update runs once a display frame.
    _turnTime += 1.0 / 60;
    const double f = std::max(0.0, 1 - _turnTime / kUntwistSeconds);
    _clipFrame = int(std::lround(kTwistedFrame * f));
    if (_carClip) _carClip->setCurrentFrame(_clipFrame);
    if (_turnTime >= kUntwistSeconds - 1e-9) showInLine();
  }
  const Vec2 c = local(_carBody);
  _carSp->setX(c.x);
  _carSp->setY(c.y);
  _carSp->setRotation(_carBody->rotation());
  if (_llun) _llunPic->setRotation(_llun->rotation());
  if (_rlun) _rlunPic->setRotation(_rlun->rotation());
  if (_btn) _btn->setX(-_btn->width() / 2);
  drawStrings();
}

Vec2 Crownblockboard::cartEnd(bool left, Vec2 cartAt, bool twistShown, int frame) {
  const double s = left ? -1 : 1;
  Vec2 p{cartAt.x + s * kCartW / 2, cartAt.y + kCartStringY};
  if (twistShown) {
    const int f = std::clamp(frame, 0, kTwistedFrame);
    const Vec2 d = left ? kTwistLeft[f] : kTwistRight[f];
    p = {p.x + d.x, p.y + d.y};
  }
  return p;
}

std::array<std::array<Vec2, 4>, 2> Crownblockboard::stringPaths() const {
  std::array<std::array<Vec2, 4>, 2> out{};
  if (!_body || !_carBody) return out;
  const Vec2 cart = local(_carBody);
  const std::array<std::shared_ptr<HockGouBottom>, 2> hooks{_lh, _rh};
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 0;
    const double s = left ? -1 : 1;
    Vec2 end = cartEnd(left, cart, _twistShown, _clipFrame);
    // A cart picture of another width moves its ends with it.
    end.x += s * (_carWidth - kCartW) / 2;
    Vec2 hook{s * kHookSide.x, kHookSideDrawnY};
    if (hooks[i] && hooks[i]->body()) hook = _body->worldPointToLocal(hooks[i]->body()->localPointToWorld(kHookString));
    out[i] = {end, Vec2{s * kPulleyTop.x, kPulleyTop.y}, Vec2{s * kHookSide.x, kHookSideDrawnY}, hook};
  }
  return out;
}

void Crownblockboard::drawStrings() {
  auto& g = _lineSp->graphics();
  g.clear();
  g.lineStyle(4, 0xCCCCCC);
  for (const auto& path : stringPaths()) {
    g.moveTo(path[0].x, path[0].y);
    for (int k = 1; k < 4; ++k) g.lineTo(path[k].x, path[k].y);
  }
}

// --- records and end ---

Crownblockboard::Value Crownblockboard::getData() {
  Value r = MechanicsBase::getData();
  if (_body && _carBody && _lh && _rh && _lh->body() && _rh->body()) {
    r["cart"] = pointValue(local(_carBody));
    r["lh"] = pointValue(local(_lh->body()));
    r["rh"] = pointValue(local(_rh->body()));
    // The hooks' identifiers, so that loads saved hanging on them find them.
    r["lhID"] = _lh->ID;
    r["rhID"] = _rh->ID;
  }
  return r;
}

void Crownblockboard::setData(const Value& record) {
  MechanicsBase::setData(record);
  if (!record.isObject() || !_body || !_carBody) return;
  const Vec2 cart0 = local(_carBody);
  const auto cart = pointFrom(record["cart"], "cart");
  const auto lh = pointFrom(record["lh"], "lh");
  const auto rh = pointFrom(record["rh"], "rh");
  placeParts(cart.value_or(cart0), lh.value_or(hookStart(true)), rh.value_or(hookStart(false)));
  // The hooks are built with the board: they take back their identifiers
  // here, before the loads restored after the board look for them.
  for (auto [hook, key] : {std::pair{_lh, "lhID"}, std::pair{_rh, "rhID"}})
    if (hook && record[key].isString() && record[key].asString().size() <= kMaxIdLength)
      utils::UIDUtil::bind(record[key].asString(), std::static_pointer_cast<utils::IIdentified>(hook));
}

// The cart comes back where the record has it, within the board: along it,
// and within a wheel's radius of the height it is built at (a cart that has
// stood on its wheels for a while has settled into the surface by what the
// engine lets resting contacts overlap, more under a load).
void Crownblockboard::placeParts(Vec2 cartAt, Vec2 lhAt, Vec2 rhAt) {
  const double built = kSurfaceTop - _wheelR - kLeftWheel.y;
  cartAt.x = std::clamp(cartAt.x, -400 + _carWidth / 2, 400 - _carWidth / 2);
  cartAt.y = std::clamp(cartAt.y, built - _wheelR, built + _wheelR);
  const Vec2 d = _body->localPointToWorld(cartAt) - _carBody->position();
  for (auto& b : {_carBody, _llun, _rlun}) {
    b->setPosition(b->position() + d);
    b->setVelocity({0, 0});
    b->setAngularVel(0);
  }
  for (auto [hook, at] : {std::pair{_lh, lhAt}, std::pair{_rh, rhAt}}) {
    if (!hook || !hook->body()) continue;
    const Vec2 p = _body->localPointToWorld(at);
    hook->body()->setPosition(p);
    hook->body()->setVelocity({0, 0});
    hook->setX(p.x);
    hook->setY(p.y);
  }
}

void Crownblockboard::destory() {
  if (_breakListener)
    if (_body && _body->world()) _body->world()->removeListener(_breakListener);
  _breakListener.reset();
  _checking = _turning = false;
  if (_btn) _btn->removeEventListeners(display::Event::TRIGGERED);
  for (auto& c : std::initializer_list<std::shared_ptr<phys::Constraint>>{_lPivot, _rPivot, _lString, _rString,
                                                                         _lStop, _rStop, _bindCarJoint})
    removeFromWorld(c);
  _lPivot.reset();
  _rPivot.reset();
  _lString.reset();
  _rString.reset();
  _lStop.reset();
  _rStop.reset();
  _bindCarJoint.reset();
  for (auto& b : {_carBody, _llun, _rlun}) {
    if (!b) continue;
    // Anything else still holding the cart goes with it.
    if (auto* w = b->world()) w->removeBodyWithJoints(b);
  }
  _carBody.reset();
  _llun.reset();
  _rlun.reset();
  for (auto& h : {_lh, _rh}) {
    if (!h) continue;
    h->unlockJoint0();
    if (h->parent() && h->parent() == parent()) h->removeFromParent();
    h->destory();
  }
  _lh.reset();
  _rh.reset();
  MechanicsBase::destory();
}

}  // namespace mech
