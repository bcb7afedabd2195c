/*
 * Runs a vertical ticker timer whose strip follows a hook body. init() creates the hook, its
 * sliding guide and the pivot that pins it at the top. Switching on starts the beat and the sound
 * and takes the pivot out of the world, so a load can pull the hook down; update() then moves the
 * strip with the hook, and tick() stamps dots on it. turnOff() undoes all this and must lift the
 * hook before the pivot returns. Callbacks hold the timer weakly, so they do not keep it alive.
 */
#include "mech/apparatus/tickerTimer/TickerTimer.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "mech/MechEngine.h"
#include "mech/SoundStr.h"
#include "mech/event/ResetEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/manager/SoundManager.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/SensorShapes.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/popup/OfficialMechanicPopup.h"
#include "physics/manager/RManager.h"
#include "platform/core/Context.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/runtime/SoundChannel.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using phys::Vec2;

namespace {

// The ticking plays until it is stopped.
constexpr int kLoopForever = 1 << 30;
// The strip's size, and the sensor box on the hook that covers it.
constexpr double kStripW = 30, kStripH = 600, kCoverW = 45, kCoverH = 630, kCoverAbove = 305;
constexpr double kHookW = 24, kHookH = 40;

std::shared_ptr<display::Image> placed(const char* name, double x, double y) {
  auto image = physics::RManager::getInstance().getImage(TickerTimer::kAtlas, name);
  image->setX(x);
  image->setY(y);
  return image;
}

}  // namespace

std::shared_ptr<TickerTimer> TickerTimer::create() { return std::shared_ptr<TickerTimer>(new TickerTimer()); }

// Children added later are drawn on top: the strip lies over bot_, and zhen_ and gan_ lie over the
// strip.
TickerTimer::TickerTimer() {
  _width = 231;
  _height = 128;
  setAllowSlice(false);
  setHasSkin(false);
  bot_ = placed("bot", -_width / 2, -_height / 2);
  addChild(bot_);
  _zhitiao = display::Sprite::create();
  _zhitiao->setX(67);
  // A provisional height: update() replaces it, giving 36 - 306 = -270 with the hook at the top.
  _zhitiao->setY(-240);
  auto zhi = placed("zhi", -kStripW / 2, -kStripH / 2);
  zhi->setWidth(kStripW);
  zhi->setHeight(kStripH);
  _zhitiao->addChild(zhi);
  _pointsCon = display::Sprite::create();
  _pointsCon->setName("tickerTimerDots");
  _zhitiao->addChild(_pointsCon);
  _zhitiao->setTouchable(false);
  addChild(_zhitiao);
  zhen_ = placed("zhen", 27, -8);
  gan_ = placed("gan", 41, -49);
  addChild(zhen_);
  addChild(gan_);
  auto& r = physics::RManager::getInstance();
  std::vector<std::shared_ptr<display::Texture>> frames{r.getTexture(kAtlas, "switch0000"),
                                                        r.getTexture(kAtlas, "switch0001")};
  // Without its pictures (the look-up has logged it) the switch keeps its size.
  for (auto& f : frames)
    if (!f) f = display::Texture::fromColor(60, 32, 0);
  // The clip is stopped because its frame shows the state: 0 is off, 1 is on.
  _switchBtn = display::MovieClip::create(frames);
  _switchBtn->stop();
  _switchBtn->setX(-72);
  _switchBtn->setY(-56);
  _switchBtn->setName("button_switch");
  addChild(_switchBtn);
}

// The beat holds the timer weakly: it is dropped, unfired, once the timer is gone.
TickerTimer::~TickerTimer() = default;

std::string TickerTimer::getPropertySetClassName() const { return OfficialMechanicPopup::kClassName; }

bool TickerTimer::sensorEnabled() const { return SensorShapes::enabled(_body); }

void TickerTimer::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

// Looked up anew on each call and may be null, so callers check it before use.
platform::core::TimerQueue* TickerTimer::timers() const {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

// Hook, listeners and sound are set up only by the call that first creates the body; a repeated
// call would otherwise double them.
void TickerTimer::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  _body->setAllowRotation(false);
  setSensorEnabled(true);
  buildHook();
  auto self = std::static_pointer_cast<TickerTimer>(shared_from_this());
  std::weak_ptr<TickerTimer> weak = self;
  switchListener_ = _switchBtn->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto me = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!me || !te) return;
    if (te->getTouch(*me->_switchBtn, display::TouchPhase::Ended)) me->toggleSwitch();
    e.stopPropagation();  // a tap on the switch is no drag of the timer
  });
  resetListener_ = addEventListener(ResetEvent::RESET, [weak](display::Event& e) {
    // Opening the popup shows the timer's values and leaves it running.
    if (e.data().hasValue() && e.data().value().toString() == ResetEvent::OPENING) return;
    if (auto me = weak.lock()) me->turnOff();
  });
  sound_ = SoundManager::getInstance().getSound(SoundStr::TICKER_TIMER_SOUND);
}

// Needs the timer's own body, since the hook is placed at that body's kHookTop in world
// coordinates and jointed to it. If the hook gets no body, no joints are made, and hookTravel()
// and update() allow for that.
void TickerTimer::buildHook() {
  bottom = HockGouBottom::create(ImageUtil::pictureOr(kAtlas, "gou2", kHookW, kHookH));
  const Vec2 top = _body->localPointToWorld(kHookTop);
  bottom->setX(top.x);
  bottom->setY(top.y);
  addBody(bottom);
  bottom->init();
  auto hook = bottom->body();
  if (!hook) return;
  hook->setPosition(top);
  hook->setAllowRotation(false);
  // Hook and strip stand still on their own: only a hung load pulls them down.
  hook->setGravMass(0);
  // The strip's cover: the strip is grabbed by the hook's body. Paper weighs
  // nothing beside the hook.
  phys::Material paper;
  paper.density = 1e-6;
  // The strip spans 606 to 6 units above the hook's origin; this box spans 620 above to 10 below,
  // so it covers the strip with a margin at both ends.
  auto cover = phys::Shape::box(kCoverW, kCoverH, {0, -kCoverAbove}, 0, paper);
  cover->setSensorEnabled(true);
  hook->addShape(cover);
  // The guide stays for the timer's whole life and bounds the travel, while the pivot below is
  // what holds the hook at the top when the timer is off.
  guide_ = JointUtil::createLineJoint(_body, hook, top, top, {0, kTravel}, 0, kTravel);
  _zpj = JointUtil::createPivotJoint(_body, hook, kHookTop, {0, 0});
}

// Measured in the timer's own coordinates, so moving the timer does not change it; 0 while either
// body is absent.
double TickerTimer::hookTravel() const {
  if (!_body || !bottom || !bottom->body()) return 0;
  return _body->worldPointToLocal(bottom->body()->position()).y - kHookTop.y;
}

void TickerTimer::update() {
  MechanicsBase::update();
  if (!_body || !bottom || !bottom->body()) return;
  // The strip is a picture without a body of its own, so it is set from the hook each update: -270
  // at the top, 294 at full travel (600 - 306).
  _zhitiao->setY(_body->worldPointToLocal(bottom->body()->position()).y - kStripAboveHook);
}

// Switching on does nothing without a body. The old beat is cancelled before a new one starts, so
// two never run together.
void TickerTimer::toggleSwitch() {
  if (on_) {
    turnOff();
    return;
  }
  if (!_body) return;
  on_ = true;
  _switchBtn->setCurrentFrame(1);
  if (auto* t = timers()) {
    t->cancel(_timer);
    std::weak_ptr<TickerTimer> weak = std::static_pointer_cast<TickerTimer>(shared_from_this());
    _timer = t->setInterval(
        kBeatMs,
        [weak] {
          if (auto me = weak.lock()) me->tick();
        },
        weak);
  }
  // From here only the guide holds the hook, so a hung load can pull it down.
  if (_zpj && _zpj->world()) _zpj->world()->removeConstraint(_zpj);
  startSound();
}

void TickerTimer::tick() {
  if (!on_) return;
  // Turns the fixed stamping height into a strip coordinate. With the strip at -270 the dot lands
  // at 266; after 100 units of fall the strip is at -170 and the dot at 166, so later dots sit
  // higher on the strip.
  const double y = -_zhitiao->y() + kStampY;
  if (y == _localY) return;
  auto dot = physics::RManager::getInstance().getImage(kAtlas, "point");
  dot->setX(-4);
  dot->setY(y);
  dot->setTouchable(false);
  // The dots are children of the strip, so they travel with it once stamped.
  _pointsCon->addChild(dot);
  dotYs_.push_back(y);
  _localY = y;
}

// Harmless when already off: the hook is lifted only if the pivot is out of the world. Resetting
// _localY to kNoDot makes the first beat after the next switching on leave a dot even if the strip
// has not moved.
void TickerTimer::turnOff() {
  on_ = false;
  if (auto* t = timers()) t->cancel(_timer);
  _timer = 0;
  _switchBtn->setCurrentFrame(0);
  stopSound();
  _pointsCon->removeChildren();
  dotYs_.clear();
  _localY = kNoDot;
  if (_zpj && !_zpj->world() && _body && _body->world()) {
    // Lift first: a pivot added while the hook is still down would have to close a gap of up to
    // 564 units.
    liftHook();
    _body->world()->addConstraint(_zpj);
  }
}

void TickerTimer::liftHook() {
  auto hook = bottom ? bottom->body() : nullptr;
  if (!hook) return;
  // One shift serves all the bodies. With the timer upright and the hook 200 units down, it is (0,
  // -200).
  const Vec2 d = _body->localPointToWorld(kHookTop) - hook->position();
  // The hook and what hangs from it, joint by joint, the timer excluded.
  std::unordered_set<phys::Body*> seen{_body.get(), hook.get()};
  // Breadth-first search over the world's constraints. Only dynamic bodies are followed, so static
  // and kinematic ones stay put and the search does not pass through them; `seen` queues a body
  // once, which ends the search even when joints form a loop.
  std::deque<std::shared_ptr<phys::Body>> todo{hook};
  std::vector<std::shared_ptr<phys::Body>> hung;
  while (!todo.empty()) {
    auto b = todo.front();
    todo.pop_front();
    hung.push_back(b);
    for (auto& c : _body->world()->constraints())
      if (std::find(c->bodies().begin(), c->bodies().end(), b) != c->bodies().end())
        for (auto& other : c->bodies())
          if (other && other->type() == phys::BodyType::Dynamic && seen.insert(other.get()).second)
            todo.push_back(other);
  }
  // Moving all by the same amount keeps their relative positions, so the joints between them are
  // not strained.
  for (auto& b : hung) {
    b->setPosition(b->position() + d);
    b->setVelocity({0, 0});
  }
}

bool TickerTimer::beating() const {
  auto* t = timers();
  return t && _timer && t->isActive(_timer);
}

bool TickerTimer::ticking() const { return channel_ && channel_->playing(); }

// An already playing loop is kept rather than overlaid with a second one; without a sound the
// timer runs silently.
void TickerTimer::startSound() {
  if (ticking() || !sound_) return;
  channel_ = sound_->play(0, kLoopForever);
}

void TickerTimer::stopSound() {
  if (channel_) channel_->stop();
  channel_.reset();
}

void TickerTimer::destory() {
  stopSound();
  if (auto* t = timers()) t->cancel(_timer);
  _timer = 0;
  on_ = false;
  if (switchListener_) _switchBtn->removeEventListener(display::TouchEvent::TOUCH, switchListener_);
  if (resetListener_) removeEventListener(ResetEvent::RESET, resetListener_);
  // Cleared ids keep a second call from removing the listeners again.
  switchListener_ = resetListener_ = 0;
  // The held pivot is out of the world while the timer runs.
  if (_zpj && _zpj->world()) _zpj->world()->removeConstraint(_zpj);
  _zpj.reset();
  guide_.reset();
  // The hook is a separate body, so it is removed here, before the base teardown, and only while
  // it still shares the timer's parent.
  if (bottom && bottom->parent() && bottom->parent() == parent()) removeBody(bottom);
  MechanicsBase::destory();
}

}  // namespace mech
