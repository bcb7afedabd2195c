/*
 * Builds the timer with its tape, cover and disc, and drives a run. togglePower() tells the tape
 * to start and begins the ticking, update() passes the disc's position to the tape as a stamp
 * while the world plays, and a torn tape comes back through onTear(), which turns its dots into a
 * record for a paper tape. init() must have made the parts before setData() can restore the hook's
 * id and the dots. The parts are siblings of the timer, not its children, so they are placed and
 * removed separately.
 */
#include "mech/apparatus/tickerTimer/VTickerTimer.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/SoundStr.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/manager/SoundManager.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/SensorShapes.h"
#include "mech/apparatus/tickerTimer/VpaperTicker.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "mech/apparatus/tickerTimer/TickerCarbon.h"
#include "mech/apparatus/tickerTimer/VNeiPaper.h"
#include "mech/apparatus/tickerTimer/VpaperHock.h"
#include "physics/data/AppStr.h"
#include "platform/mvc/Facade.h"
#include "physics/manager/RManager.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/runtime/SoundChannel.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using phys::Vec2;
using platform::core::Value;

namespace {

// The ticking plays until it is stopped.
constexpr int kLoopForever = 1 << 30;

std::shared_ptr<display::Image> sized(const char* name, double w, double h) {
  auto image = physics::RManager::getInstance().getImage(VTickerTimer::kAtlas, name);
  image->setWidth(w);
  image->setHeight(h);
  return image;
}

}  // namespace

std::shared_ptr<VTickerTimer> VTickerTimer::create() { return std::shared_ptr<VTickerTimer>(new VTickerTimer()); }

VTickerTimer::VTickerTimer() {
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 0.3;
  m.rollingFriction = 0;
  _material = m;
  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
  di_ = sized("di", 530, 150);
  di_->setX(-265);
  di_->setY(-75);
  addChild(di_);
  top_ = sized("top", 160, 70);
  top_->setTouchable(false);
  btn_ = sized("btn0001", 88, 45);
  btn_->setX(-110 - 44);
  btn_->setY(10 - 22.5);
  addChild(btn_);
}

VTickerTimer::~VTickerTimer() = default;

std::string VTickerTimer::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

bool VTickerTimer::sensorEnabled() const { return SensorShapes::enabled(_body); }

void VTickerTimer::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

void VTickerTimer::init() {
  const bool fresh = !_body;
  // The outline is the timer's own, whatever a record says.
  if (fresh)
    points = std::vector<Vec2>{{85, -59},     {-25.95, 18}, {-33.95, -70}, {-255.95, -70},
                               {-255.95, 53}, {-174.95, 54}, {-19.95, 64}, {113, 18},
                               {266, 15},     {264, -73},    {91, -73}};
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  _body->setAllowRotation(false);
  setSensorEnabled(true);
  auto self = std::static_pointer_cast<VTickerTimer>(shared_from_this());
  const Vec2 disc = _body->localPointToWorld(kDisc);

  paper_ = VNeiPaper::create(self);
  paper_->setX(disc.x);
  paper_->setY(disc.y);
  addBody(paper_);
  paper_->init();
  addBody(top_);
  placeTop();
  fxz_ = TickerCarbon::create(self);
  fxz_->setX(disc.x);
  fxz_->setY(disc.y);
  addBody(fxz_);
  fxz_->init();
  if (fxz_->body()) {
    fxz_->body()->setPosition(disc);
    JointUtil::createWeldJoint(_body, fxz_->body(), kDisc, {0, 0});
  }
  if (paper_->body()) {
    paper_->body()->setPosition(disc);
    paper_->createJoint(disc);
  }

  std::weak_ptr<VTickerTimer> weak = self;
  tearListener_ = paper_->addEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, [weak](display::Event& e) {
    if (auto me = weak.lock(); me && e.data().hasValue()) me->onTear(e.data().value());
  });
  btnListener_ = btn_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto me = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!me || !te) return;
    if (te->getTouch(*me->btn_, display::TouchPhase::Ended)) {
      me->togglePower();
      // The bench hears no touch kept here: the switch is a history step.
      me->sendNotification(physics::AppStr::EQUIPMENT_PROPERTY_CHANGE, platform::core::Body(me));
    }
    e.stopPropagation();  // a tap on the switch is no drag of the timer
  });
  sound_ = SoundManager::getInstance().getSound(SoundStr::TICKER_TIMER_SOUND);
  // Puts the tape's centre 231.75 above the timer's origin. The disc lies 25 above that origin, so
  // with the timer upright the tape begins 206.75 above the disc and has 581.75 to fall before
  // watchRun() ends the run at 375 below it.
  showPaper(y() - kStartRise);
}

VTickerTimer::Value VTickerTimer::getData() {
  Value r = MechanicsBase::getData();
  r["on"] = powerOpen_;
  if (paper_ && paper_->hock()) r["paperHockId"] = paper_->hock()->ID;
  if (paper_) {
    Value dots = Value::array();
    for (const auto& p : paper_->dot_vec()) {  // held as (along, across)
      Value dot = Value::object();
      // Swapped back to tape coordinates, the order addDotAtLocal() takes in setData(): a dot held
      // as {-120, 0} is saved as x 0, y -120. The tape's tear event keeps the held order instead.
      dot["x"] = p.y;
      dot["y"] = p.x;
      dots.push(dot);
    }
    r["dots"] = std::move(dots);
  }
  return r;
}

void VTickerTimer::setData(const Value& record) {
  MechanicsBase::setData(record);
  if (!record.isObject()) return;
  const Value& id = record["paperHockId"];
  // The hook takes over the saved id, so references to it in other records can find it again; an
  // empty id or one longer than 64 bytes is passed over.
  if (paper_ && paper_->hock() && id.isString() && !id.asString().empty() && id.asString().size() <= 64)
    utils::UIDUtil::bind(id.asString(), std::static_pointer_cast<utils::IIdentified>(paper_->hock()));
  if (record["on"].isBool() && record["on"].toBool() != powerOpen_) togglePower();
  // Dots are stamped only on a tape that has none, so a record applied twice does not double them.
  // At most 100000 entries are read, and a dot with a non-finite coordinate is skipped.
  if (paper_ && paper_->dot_vec().empty() && record["dots"].isArray())
    for (std::size_t i = 0; i < record["dots"].size() && i < 100000; ++i) {
      const Value& dot = record["dots"][i];
      const double x = dot["x"].toNumber(), y = dot["y"].toNumber();
      if (std::isfinite(x) && std::isfinite(y)) paper_->addDotAtLocal({x, y});
    }
}

// The cover is not a child of the timer and does not move with it, so update() calls this each
// time. With the timer at (400, 300) the cover's corner goes to (501, 240).
void VTickerTimer::placeTop() {
  top_->setX(x() + kTop.x);
  top_->setY(y() + kTop.y);
}

void VTickerTimer::showPaper(double y) {
  if (!paper_ || !fxz_ || !_body) return;
  paper_->show(y, _body->localPointToWorld(kDisc));
}

// While the timer is on it cannot be dragged, and `working` keeps a sideways pull from tearing the
// tape. Without a tape only the switch picture, the flag and the drag setting change.
void VTickerTimer::togglePower() {
  powerOpen_ = !powerOpen_;
  btn_->setTexture(physics::RManager::getInstance().getTexture(kAtlas, powerOpen_ ? "btn0000" : "btn0001"));
  setAllowDrag(!powerOpen_);
  if (!paper_) return;
  paper_->working = powerOpen_;
  if (powerOpen_) {
    paper_->dadian();
    startSound();
  } else {
    stopSound();
  }
}

bool VTickerTimer::ticking() const { return channel_ && channel_->playing(); }

void VTickerTimer::startSound() {
  // update() calls this at every step of a running timer, so a channel that is already playing is
  // left alone; otherwise the sounds would pile up.
  if (ticking() || !sound_) return;
  channel_ = sound_->play(0, kLoopForever);
}

void VTickerTimer::stopSound() {
  if (channel_) channel_->stop();
  channel_.reset();
}

void VTickerTimer::update() {
  MechanicsBase::update();
  if (top_) placeTop();
  if (!powerOpen_) return;
  // A paused world stops the ticking and the stamps while the switch stays on; startSound() below
  // takes the ticking up again once the world plays.
  if (!MechEngine::getInstance().play()) {
    stopSound();
    return;
  }
  startSound();
  if (!paper_ || !paper_->visible() || !fxz_ || !fxz_->body()) return;
  // A step that ended on the guide's end stopped the tape short: the run is
  // over before that dot, so the tape shows free fall only.
  paper_->watchRun();
  paper_->addDot(fxz_->body()->position());
}

void VTickerTimer::onTear(const Value& dots) {
  TapeReading::Tear tear;
  // The tape's body has already left the world when the tear is reported, but it still gives the
  // place where the tape was let go.
  if (paper_ && paper_->body()) tear.pos = {paper_->body()->position().x, paper_->body()->position().y};
  if (dots.isArray())
    for (std::size_t i = 0; i < dots.size(); ++i) tear.dat.push_back({dots[i]["x"].toNumber(), dots[i]["y"].toNumber()});
  const Value record = TapeReading::record(tear);
  // A blank tape docked here takes the tear through the event. Its pointer is cleared first, so it
  // serves for one tear, and the next one makes a new tape unless another blank has docked.
  if (!vPaper.expired()) {
    vPaper.reset();
    TickerTimerEvent e(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, false, record);
    dispatchEvent(e);
  } else {
    auto tape = VpaperTicker::create();
    BodyUtil::addBody(tape, 0, 0, false);
    tape->neibuPaperJointBreak(record);
  }
  // The tear is one step of the history: the pull that tore it stops at the
  // tape, so no touch end on the bench records it.
  platform::mvc::Facade::current().sendNotification(physics::AppStr::EQUIPMENT_PROPERTY_CHANGE,
                                                    platform::core::Body(shared_from_this()));
}

void VTickerTimer::destory() {
  stopSound();
  if (auto blank = vPaper.lock()) blank->deleteFromFramework();
  vPaper.reset();
  if (paper_ && tearListener_) paper_->removeEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, tearListener_);
  if (btn_ && btnListener_) btn_->removeEventListener(display::TouchEvent::TOUCH, btnListener_);
  tearListener_ = btnListener_ = 0;
  // A part is removed only while it still shares the timer's parent; one that has already been
  // taken out or moved elsewhere is left alone.
  for (auto part : std::vector<std::shared_ptr<display::DisplayObject>>{paper_, fxz_, top_})
    if (part && part->parent() && part->parent() == parent()) removeBody(part);
  MechanicsBase::destory();
}

}  // namespace mech
