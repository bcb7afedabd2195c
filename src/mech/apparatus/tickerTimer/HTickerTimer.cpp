/*
 * Runs the ticker timer: its switch, its tape, its dragging and its docking on a long board.
 * added() creates the tape once and starts listening; after that each WORLD_TIME_CHANGE may stamp
 * a dot while the power is on. A touch can move or undock the timer or press the switch, and its
 * end tries to dock a free timer. When the tape tears, onTear() turns its dots into a record for a
 * waiting blank tape or a new HpaperTicker. board_ is the docked state, held weakly, so a board
 * that is gone counts as none.
 */
#include "mech/apparatus/tickerTimer/HTickerTimer.h"

#include <cmath>

#include "mech/base/ITickerTrolley.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/manager/SoundManager.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "mech/apparatus/tickerTimer/HpaperTicker.h"
#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "mech/SoundStr.h"
#include "physics/data/AppStr.h"
#include "platform/mvc/Facade.h"
#include "physics/manager/RManager.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/runtime/SoundChannel.h"

namespace mech {

namespace display = platform::display;
using display::Point;
using platform::core::Value;

namespace {

// The keys di, top and btn are the names under which the constructor registers the parts.
constexpr const char* kLayout = R"({"di":{"x":33.55,"y":-101.5,"pivotX":116.5,"pivotY":149.5,"ww":234,"hh":309},)"
                                R"("top":{"x":-46.95,"y":-66.5,"pivotX":0,"pivotY":0,"ww":91,"hh":87},)"
                                R"("btn":{"x":81.05,"y":-159.55,"pivotX":22,"pivotY":12,"ww":88,"hh":45}})";
// The ticking plays until it is stopped.
constexpr int kLoopForever = 1 << 30;
// Where a timer's origin counts as over a board (board coordinates): the
// board's length, from the timer's docking line 50 above the centre down to
// its bottom.
constexpr double kBoardTop = -100, kBoardBottom = 45;
// A record names at most this many dots (a tape holds a few hundred).
constexpr std::size_t kMaxRestoredDots = 100000;

std::shared_ptr<display::Image> sized(const char* name, double w, double h) {
  auto image = physics::RManager::getInstance().getImage(HTickerTimer::kAtlas, name);
  image->setWidth(w);
  image->setHeight(h);
  return image;
}

Point global(const platform::phys::Vec2& v) { return {v.x, v.y}; }

// The bench's items that are a T, by their shells' components (a trolley's
// wheels stand before it in its shell), bottom to top.
template <class T>
std::vector<std::shared_ptr<T>> itemsOf() {
  // Without a shell container the list is empty, so docking and the trolley search simply find
  // nothing.
  std::vector<std::shared_ptr<T>> out;
  if (auto shells = physics::PhysicsBridge::getEquipmentShellConatiner())
    for (auto& shell : shells->children())
      if (auto t = std::dynamic_pointer_cast<T>(experimentalApparatus::EABase::componentOf(*shell)))
        out.push_back(std::move(t));
  return out;
}

}  // namespace

std::shared_ptr<HTickerTimer> HTickerTimer::create() { return std::shared_ptr<HTickerTimer>(new HTickerTimer()); }

HTickerTimer::HTickerTimer() {
  setCannotSystemDrag(true);
  di = sized("di", 234, 309);
  top = sized("top", 91, 87);
  top->setTouchable(false);
  btn_ = sized("btn0001", 88, 45);
  addChild(di);
  addChild(top);
  addChild(btn_);
  xyMessage = kLayout;
  registerPart("di", [this] { return std::static_pointer_cast<display::DisplayObject>(di); });
  registerPart("top", [this] { return std::static_pointer_cast<display::DisplayObject>(top); });
  registerPart("btn", [this] { return std::static_pointer_cast<display::DisplayObject>(btn_); });
}

HTickerTimer::~HTickerTimer() = default;

void HTickerTimer::added(display::Event& event) {
  if (event.target() != this) return;
  // Only the first add creates and places the tape. A later one keeps the tape with its dots and
  // just listens again. This cannot be done in the constructor, where shared_from_this() is not
  // yet usable.
  if (!started_) {
    started_ = true;
    paper_ = NeiBuPaperH::create(std::static_pointer_cast<HTickerTimer>(shared_from_this()));
    sound_ = SoundManager::getInstance().getSound(SoundStr::TICKER_TIMER_SOUND);
    showPaper(kStartX);
    updateXY();
  }
  listen();
}

void HTickerTimer::listen() {
  if (worldListener_) return;
  // The stage and the tape hold these listeners, so they get a weak pointer; a strong one would
  // keep the timer alive after it has left the bench.
  std::weak_ptr<HTickerTimer> weak = std::static_pointer_cast<HTickerTimer>(shared_from_this());
  if (auto* stage = physics::AppStr::gpuStage())
    worldListener_ = stage->addEventListener(MechStr::WORLD_TIME_CHANGE, [weak](display::Event&) {
      if (auto self = weak.lock()) self->onWorldTime();
    });
  tearListener_ = paper_->addEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTear(e.data().value());
  });
  endListener_ = paper_->addEventListener("end", [weak](display::Event&) {
    if (auto self = weak.lock()) self->onTapeEnd();
  });
  touchListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te || !self->canTouch) return;
    if (auto t = te->getTouch(*self, display::TouchPhase::Began)) {
      self->touchBegan({t->globalX(), t->globalY()});
    } else if (auto t = te->getTouch(*self, display::TouchPhase::Moved)) {
      self->touchMoved({t->globalX(), t->globalY()}, {t->previousGlobalX(), t->previousGlobalY()});
    } else if (auto t = te->getTouch(*self, display::TouchPhase::Ended)) {
      self->touchEnded(t->isTouching(*self->btn_));
    }
  });
}

void HTickerTimer::unlisten() {
  // This listener hangs on the stage and not on the timer, so it does not go away with the timer
  // and has to be taken off by its id.
  if (worldListener_)
    if (auto* stage = physics::AppStr::gpuStage())
      stage->removeEventListener(MechStr::WORLD_TIME_CHANGE, worldListener_);
  if (touchListener_) removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  if (paper_ && tearListener_) paper_->removeEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, tearListener_);
  if (paper_ && endListener_) paper_->removeEventListener("end", endListener_);
  worldListener_ = touchListener_ = tearListener_ = endListener_ = 0;
}

void HTickerTimer::removed(display::Event& event) {
  if (event.target() != this) return;
  stopSound();
  // A blank tape still waiting for a tear goes with its timer. The undock below tells the board,
  // because dock() passes over a board that reports a docked ticker. powerOpen_ is kept: once the
  // timer is back, the next world step starts the sound again.
  if (auto blank = havePaper.lock()) blank->deleteFromFramework();
  havePaper.reset();
  undock();
  unlisten();
  EABase::removed(event);
}

HTickerTimer::Value HTickerTimer::getData() {
  Value record = EABase::getData();
  Value ticker = Value::object();
  ticker["x"] = x();
  ticker["y"] = y();
  ticker["rotation"] = rotation();
  ticker["docked"] = !board_.expired();
  ticker["on"] = powerOpen_;
  // paperX is written only while the tape is in the timer, and setData() takes its absence to mean
  // that the tape is out.
  if (paperShown()) {
    ticker["paperX"] = paper_->x();
    Value dots = Value::array();
    for (const auto& p : paper_->dot_vec()) {
      Value dot = Value::object();
      dot["x"] = p.x;
      dot["y"] = p.y;
      dots.push(dot);
    }
    ticker["dots"] = std::move(dots);
    ticker["ran"] = paper_->isDa;
    ticker["a"] = paper_->_a;
  }
  record["ticker"] = std::move(ticker);
  return record;
}

void HTickerTimer::setData(const Value& record) {
  EABase::setData(record);
  if (!record.isObject() || !record["ticker"].isObject()) return;
  const Value& t = record["ticker"];
  auto finite = [](const Value& v) { return v.isNumber() && std::isfinite(v.toNumber()); };
  // The place and the tape come first, since dock() looks for a board under the timer's current
  // origin. The switch comes last.
  if (finite(t["x"]) && finite(t["y"])) {
    setX(t["x"].toNumber());
    setY(t["y"].toNumber());
  }
  if (finite(t["rotation"])) setRotation(t["rotation"].toNumber());
  if (finite(t["paperX"])) {
    showPaper(t["paperX"].toNumber());
    // Recorded dots go only into an empty tape, so a tape that still has its dots does not get
    // them twice.
    if (paper_->dot_vec().empty() && t["dots"].isArray())
      for (std::size_t i = 0; i < t["dots"].size() && i < kMaxRestoredDots; ++i) {
        const Value& dot = t["dots"][i];
        if (finite(dot["x"]) && finite(dot["y"])) paper_->addDotAt({dot["x"].toNumber(), dot["y"].toNumber()});
      }
    paper_->isDa = t["ran"].isBool() && t["ran"].toBool();
    if (finite(t["a"])) paper_->_a = t["a"].toNumber();
  } else if (paper_) {
    paper_->setVisible(false);
    paper_->removeFromParent();
  }
  // The old board is released first, as dock() skips a board that is already taken, even by this
  // timer.
  undock();
  if (t["docked"].isBool() && t["docked"].toBool()) dock();
  // togglePower() flips the state, so it is called only when the record differs from it.
  if (t["on"].isBool() && t["on"].toBool() != powerOpen_ && paper_) togglePower();
}

std::optional<Point> HTickerTimer::getPaperRightP() const {
  if (!paperShown()) return std::nullopt;
  return localToGlobal({paper_->x() + NeiBuPaperH::kWidth / 2, paper_->y()});
}

void HTickerTimer::changePaperXY(const Point& p) {
  if (!paper_) return;
  // The reverse of getPaperRightP(): the tape's x is its middle, half a width left of its right
  // end. Only x is taken from the point, so the tape slides along its own line.
  paper_->setX(globalToLocal(p).x - NeiBuPaperH::kWidth / 2);
}

void HTickerTimer::setPaperA(double a) {
  // The first value handed over stays: once _a is no longer -1, later calls change nothing.
  if (paper_ && paper_->_a == -1) paper_->_a = a;
}

void HTickerTimer::changeXY() {
  auto b = board_.lock();
  // Moves the timer to the point its board gives. Without a board, a point or a parent it stays
  // where it is.
  const auto g = b ? b->tickerPoint() : std::nullopt;
  if (!g || !parent()) return;
  const Point at = toParent(*g);
  setX(at.x);
  setY(at.y);
}

Point HTickerTimer::toParent(const Point& g) const { return parent() ? parent()->globalToLocal(g) : g; }

void HTickerTimer::showPaper(double x) {
  if (!paper_) return;
  // Index 1 puts the tape above di and below top, so it appears to run through the timer.
  if (paper_->parent() != this) addChildAt(paper_, std::min(1, numChildren()));
  paper_->show(x);
}

bool HTickerTimer::ticking() const { return channel_ && channel_->playing(); }

void HTickerTimer::startSound() {
  if (ticking() || !sound_) return;
  channel_ = sound_->play(0, kLoopForever);
}

void HTickerTimer::stopSound() {
  if (channel_) channel_->stop();
  channel_.reset();
}

void HTickerTimer::onWorldTime() {
  if (!powerOpen_ || !paperShown()) return;
  // Called on each step so that the sound returns after something else stopped it; startSound()
  // does nothing while it plays.
  startSound();
  // The tape's x is its middle, so it covers the stamp at 0 while x is less than half a width
  // away. At kStartX, 0.309 of the width to the left, it does.
  if (std::abs(paper_->x()) < NeiBuPaperH::kWidth / 2) paper_->addDot();
}

// Needs the tape, which added() creates; setData() checks for it before calling.
void HTickerTimer::togglePower() {
  powerOpen_ = !powerOpen_;
  btn_->setTexture(physics::RManager::getInstance().getTexture(kAtlas, powerOpen_ ? "btn0000" : "btn0001"));
  if (powerOpen_) {
    paper_->dadian();
    paper_->working = true;
    startSound();
  } else {
    paper_->working = false;
    stopSound();
  }
  // Sent last, so a listener that asks powerOpen() gets the new state.
  TickerTimerEvent e(TickerTimerEvent::TICKER_POWER_CHANGE);
  dispatchEvent(e);
}

void HTickerTimer::touchBegan(const Point& g) {
  startP = g;
  ispowerClick = true;
}

void HTickerTimer::touchMoved(const Point& g, const Point& previous) {
  // Measured from where the touch began, not along its path. On a board, a drag of 30 units moves
  // nothing but no longer counts as a press; past 50 the timer undocks and turns level, and the
  // following moves carry it. Going back to the start does not make it a press again.
  const double far = std::hypot(g.x - startP.x, g.y - startP.y);
  if (auto b = board_.lock()) {
    if (far > kUndock) {
      undock();
      setRotation(0);
    }
  } else {
    const Point a = toParent(g), b0 = toParent(previous);
    setX(x() + a.x - b0.x);
    setY(y() + a.y - b0.y);
  }
  if (far > kPressSlop) ispowerClick = false;
}

void HTickerTimer::touchEnded(bool onSwitch) {
  if (onSwitch && ispowerClick) togglePower();
  // Still docked, the drag was too short to undock, and the board is told that it may be dragged
  // again. A free timer looks for a board where it was let go.
  if (auto b = board_.lock())
    b->allowDragAgain();
  else
    dock();
}

void HTickerTimer::undock() {
  auto b = board_.lock();
  // Cleared before the board is told, so that code called from there already finds the timer
  // undocked.
  board_.reset();
  if (b) b->undockTicker();
}

void HTickerTimer::dock() {
  // Taken before the rotation and position change below, so each board is tested against the place
  // where the timer was let go. The first board that fits ends the search, and as items are listed
  // from the bottom up, that is the lowest one.
  const Point origin = localToGlobal({0, 0});
  for (auto& b : itemsOf<ILongBoard>()) {
    auto body = b->boardBody();
    if (b->tickerDocked() || !body) continue;
    const auto local = body->worldPointToLocal({origin.x, origin.y});
    if (local.x < b->surfaceLeft() || local.x > b->surfaceRight() || local.y < kBoardTop ||
        local.y > kBoardBottom)
      continue;
    setRotation(body->rotation());
    Point target;
    if (auto fixed = b->fixedTickerPoint()) {
      target = global(body->localPointToWorld({fixed->x, fixed->y}));
    } else {
      const Point centre = b->weldPoint(0);
      // The distance from the board's centre gets a sign from the side: an origin 30 and 40 away
      // from it gives 50, or -50 on the left half. weldPoint() turns it into a point on the
      // docking line.
      double d = std::hypot(origin.x - centre.x, origin.y - centre.y);
      if (local.x < 0) d = -d;
      target = b->weldPoint(d);
    }
    // The board gets the place in its own coordinates, while the timer is set in its parent's.
    const auto onBoard = body->worldPointToLocal({target.x, target.y});
    b->dockTicker(std::static_pointer_cast<HTickerTimer>(shared_from_this()), Point{onBoard.x, onBoard.y});
    const Point at = toParent(target);
    setX(at.x);
    setY(at.y);
    board_ = b;
    return;
  }
}

void HTickerTimer::onTapeEnd() {
  // Trolleys are asked in turn, and the first that answers true ends the search, so one tape end
  // goes to at most one of them.
  for (auto& car : itemsOf<ITickerTrolley>())
    if (car->checkHitTickerPaper()) return;
}

void HTickerTimer::onTear(const Value& dots) {
  TapeReading::Tear tear;
  tear.a = paper_->_a;
  // The dots are in tape coordinates, so the tape's global origin goes with them to tell where it
  // was torn.
  tear.pos = paper_->localToGlobal({0, 0});
  if (dots.isArray())
    for (std::size_t i = 0; i < dots.size(); ++i) tear.dat.push_back({dots[i]["x"].toNumber(), dots[i]["y"].toNumber()});
  const Value record = TapeReading::record(tear);
  if (auto blank = havePaper.lock()) {
    // Released before the event goes out, so a blank takes one tear only and the next one makes a
    // new tape.
    havePaper.reset();
    TickerTimerEvent e(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, false, record);
    dispatchEvent(e);
  } else {
    auto tape = HpaperTicker::create();
    // The new tape is put on the bench first and gets the dots afterwards.
    BodyUtil::addBody(tape, 0, 0, false);
    tape->neibuPaperJointBreak(record);
  }
  // The tear is one step of the history: the pull that tore it stops at the
  // tape, so no touch end on the bench records it.
  platform::mvc::Facade::current().sendNotification(physics::AppStr::EQUIPMENT_PROPERTY_CHANGE,
                                                    platform::core::Body(shared_from_this()));
}

}  // namespace mech
