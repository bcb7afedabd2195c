/*
 * Takes a paper tape from a blank small strip to an opened, measurable one. A drag that ends over
 * a free timer docks the strip and removes its body from the world; the tear event brings it back
 * with dots, and two tweens turn and grow it before the ruler appears. After that, touches move
 * two markers, and the dot indices they snap to feed the scales and choose the stretch to zoom.
 * The zoomed copy is a second tape sharing its parent's menu, so the two hand the menu listener
 * back and forth. A tape recorded as opened is rebuilt directly, without timer or tweens.
 */
#include "mech/apparatus/tickerTimer/HpaperTicker.h"

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/SensorShapes.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "mech/apparatus/tickerTimer/HTickerTimer.h"
#include "physics/logging/Printer.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using display::Point;
using platform::core::Value;

namespace {

constexpr double kSmallW = TapeReading::kSmallWidth, kSmallH = TapeReading::kSmallHeight;
// The band is centred on the tape's middle line: it starts at -31.5 and is 63 high, so it ends at
// 31.5.
constexpr double kBandY = -31.5, kBandH = 63, kLineY = 45, kMarkerW = 30, kMarkerH = 60;
// The free measure is drawn in the bench's navy: our tape is light.
constexpr std::uint32_t kMeasureColour = 0x2E4A62;

// The numbered tapes, in numbering order; one list for the program.
struct TapeNumbers {
  // Weak entries, so numbering never keeps a tape alive. A tape's number is its place in this list
  // plus one.
  std::vector<std::weak_ptr<HpaperTicker>> list;
};

TapeNumbers& numbers() { return platform::core::Context::current().instance<TapeNumbers>(); }

std::shared_ptr<display::Image> picture(const char* name, double w, double h) {
  auto i = physics::RManager::getInstance().getImage(HpaperTicker::kAtlas, name);
  i->setWidth(w);
  i->setHeight(h);
  return i;
}

// Index of the dot closest to p, or -1 when there are no dots, which callers must test before
// indexing. The comparison is strict, so of two equally near dots the earlier one wins.
int nearestDot(const std::vector<Point>& dots, const Point& p) {
  int best = -1;
  double bestD = 0;
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const double d = std::hypot(dots[i].x - p.x, dots[i].y - p.y);
    if (best < 0 || d < bestD) {
      best = int(i);
      bestD = d;
    }
  }
  return best;
}

// The bounds of the visible leaves under `o` in `space` (empty texts and
// hidden parts left out); none when nothing shows.
std::optional<display::Rectangle> shownOf(const display::DisplayObject& o, const display::DisplayObject* space) {
  // A hidden or fully transparent object ends the walk here, so its children don't count either,
  // whatever their own flags say.
  if (!o.visible() || o.alpha() <= 0) return std::nullopt;
  if (auto* c = dynamic_cast<const display::DisplayObjectContainer*>(&o)) {
    // A text field is measured as a leaf even though it may be a container; otherwise the check
    // for empty text below would be passed over. A container without children is measured as a
    // leaf too.
    if (!dynamic_cast<const display::TextField*>(&o) && c->numChildren() > 0) {
      std::optional<display::Rectangle> out;
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto b = shownOf(*c->getChildAt(i), space)) out = out ? out->united(*b) : *b;
      return out;
    }
  }
  if (auto* t = dynamic_cast<const display::TextField*>(&o); t && t->text().empty()) return std::nullopt;
  return o.getBounds(space);
}

// Whether p lies on a w x h part whose top-left corner is at (x0, y0).
bool inside(double x0, double y0, double w, double h, const Point& p) {
  return p.x >= x0 && p.x <= x0 + w && p.y >= y0 && p.y <= y0 + h;
}

}  // namespace

std::shared_ptr<HpaperTicker> HpaperTicker::create() { return std::shared_ptr<HpaperTicker>(new HpaperTicker()); }

// Both pictures are centred on the origin, but the big one by its pivot, so that scaling it in the
// opening tween grows it from the middle. The scales and the tag layer are created here yet not
// added as children; showRuler() does that, which lets the opening code place them beforehand.
HpaperTicker::HpaperTicker() : Box(0, 0, kSmallW, kSmallH) {
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 0.1;
  m.rollingFriction = 0;
  _material = m;
  setAllowSlice(false);
  setAllowRotation(false);
  paperBig_ = picture("big", W, H);
  paperBig_->setPivotX(W / 2);
  paperBig_->setPivotY(H / 2);
  paperBig_->setVisible(false);
  addChild(paperBig_);
  paperXiao_ = picture("small", kSmallW, kSmallH);
  paperXiao_->setX(-kSmallW / 2);
  paperXiao_->setY(-kSmallH / 2);
  addChild(paperXiao_);
  batch_ = display::Sprite::create();
  batch_->setName(kDotsName);
  batch_->setTouchable(false);
  addChild(batch_);
  interval_ = IntervalScale::create();
  total_ = TotalScaleLength::create();
  tags_ = display::Sprite::create();
}

HpaperTicker::~HpaperTicker() = default;

std::string HpaperTicker::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void HpaperTicker::defineBody() { _bodyType = phys::BodyType::Kinematic; }

bool HpaperTicker::sensorEnabled() const { return SensorShapes::enabled(_body); }

void HpaperTicker::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

// Box::init() may run more than once, but the listeners are added only on the call that creates
// the body, so a repeated init() doesn't double them. isBigPaper has to be set before this call,
// because it decides here whether the tape opens at once.
void HpaperTicker::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  setSensorEnabled(true);
  addCbType(CallbackTypeStr::H_PAPER_TICKER());
  // The tape owns its listeners, so they hold it weakly; a strong pointer in the lambda would keep
  // the tape alive through itself.
  std::weak_ptr<HpaperTicker> weak = std::static_pointer_cast<HpaperTicker>(shared_from_this());
  dragBegin_ = addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    if (auto self = weak.lock()) self->bringToFront();
  });
  dragEnd_ = addEventListener(DragEvent::END, [weak](display::Event&) {
    auto self = weak.lock();
    if (!self) return;
    // A blank tape tries to dock where it was dropped, while one that has been used can't dock
    // again and is just brought back within the bench.
    if (!self->isUsed)
      self->dockOntoTimer();
    else
      self->keepOnBench();
  });
  if (isBigPaper) {
    // A zoomed copy reads at once in its large form.
    paperXiao_->setVisible(false);
    paperBig_->setVisible(true);
    _body->clearShapes();
    _body->addShape(phys::Shape::box(W, H, {}, 0, *_material));
    setSensorEnabled(true);
    isUsed = opened_ = true;
    showRuler();
  }
}

// Adds the opened state to the base record in two cases: while the tape is still opening, worked
// out from comingDots_, and once it is open, read from the live markers, modes and tags. A zoomed
// copy, a blank tape or an opened one without dots yields the base record alone.
HpaperTicker::Value HpaperTicker::getData() {
  Value r = Box::getData();
  if (isBigPaper) return r;
  if (!opened_ && isUsed && !comingDots_.empty()) {
    // Still turning or growing: the record holds the tape as it will open.
    TapeReading::Opened o;
    const double k = W / kSmallW;
    // The same mapping as in showDot(): x is mirrored and stretched by k, y is kept. The markers
    // are then chosen near -200 and 200, where showRuler() first puts them, so the record matches
    // what the finished opening would show.
    for (auto& p : comingDots_) o.dots.push_back({-k * p.x, p.y});
    o.left = nearestDot(o.dots, {-200, 0});
    o.right = nearestDot(o.dots, {200, 0});
    // Until the turn ends the tape has no number, so the record takes one past the count of live
    // numbered tapes: with two of them it stores 3.
    o.number = numHao ? numHao : int(numbered().size()) + 1;
    TapeReading::writeOpened(o, r);
    return r;
  }
  if (!opened_ || dotAry_.empty()) return r;
  TapeReading::Opened o;
  o.dots = dotAry_;
  o.left = left_index;
  o.right = right_index;
  o.freeHand = isfreeHand;
  o.speed = interval_->isSpeed;
  o.number = numHao;
  for (auto& [i, tag] : tagHis_) o.tags.push_back({i, tag->text(), tag->isHeight});
  TapeReading::writeOpened(o, r);
  return r;
}

// The opened state is read before the base class restores the tape, because isUsed must already be
// set by then. It is applied afterwards, once there is a body to reshape.
void HpaperTicker::setData(const Value& record) {
  bool refused = false;
  pendingOpen_ = TapeReading::readOpened(record, W, H, &refused);
  if (refused) physics::Printer::print("HpaperTicker", "opened state refused: the tape comes back blank");
  // Known before init(): an opened tape is never turned upright or docked.
  if (pendingOpen_ && !opened_) isUsed = true;
  Box::setData(record);
  auto opened = std::move(pendingOpen_);
  pendingOpen_.reset();
  if (!opened || opened_ || !restored() || !_body) {
    // Nothing gets opened on this path, so the early isUsed is taken back unless the tape has
    // dots; left set, it would keep a blank tape from docking.
    if (!opened_) isUsed = !dotAry_.empty();
    return;
  }
  openAsRecorded(*opened);
}

// Puts the tape straight into the state that the tear, turn and growth would reach. The order
// matters: the recorded number must be known before takeNumber() looks for a place, the dots must
// exist before showRuler() snaps to them, and setMarkers() does nothing until showRuler() has made
// the markers.
void HpaperTicker::openAsRecorded(const TapeReading::Opened& o) {
  isUsed = true;
  setDraggable(true);
  setVisible(true);
  paperXiao_->setVisible(false);
  paperBig_->setVisible(true);
  paperBig_->setAlpha(1);
  paperBig_->setScale(1);
  removeChild(paperBig_.get());
  addChildAt(paperBig_, 0);
  recordedNumber_ = o.number;
  takeNumber();
  dotAry_ = o.dots;
  drawDots(dotAry_, true);
  batch_->setScale(1);
  interval_->setY(-1.5 * kSmallH);
  total_->setY(10);
  // An opened tape lies as its turn ends, whatever the record caught of it.
  _body->setRotation(0);
  // The sensor state is read before the shapes are cleared and then given to the new box, so that
  // swapping the shape doesn't change it. afterTurn() and reshape() follow the same pattern.
  const bool sensor = sensorEnabled();
  _body->clearShapes();
  _body->addShape(phys::Shape::box(W, H, {}, 0, *_material));
  setSensorEnabled(sensor);
  showRuler();
  setMarkers(o.left, o.right);
  keepOnBench();
  // The modes are replayed as menu taps, which works because showRuler() has made the menu and
  // attached the listener. Speed goes first, as switching to free hand lays the menu out
  // differently.
  if (o.speed) menu_->tapItem(2);
  if (o.freeHand) menu_->tapItem(0);
  for (auto& note : o.tags) {
    const auto& dot = dotAry_[std::size_t(note.index)];
    // One tag per dot: if the record names a dot twice, the first note stays.
    if (tagHis_.count(note.index)) continue;
    auto tag = TickerTag::create();
    tag->setX(dot.x);
    tag->setY(-H / 2);
    tag->setText(note.text);
    // The height comes from the record, so raiseOverlaps() isn't run here and the tags keep the
    // arrangement they were saved with.
    if (note.raised) tag->lineHei();
    tags_->addChild(tag);
    tagHis_[note.index] = tag;
  }
}

// Places the markers by dot index, forcing each index into range: with 12 dots, -1 becomes 0 and
// 40 becomes 11. It needs the markers from showRuler() and at least one dot, and otherwise changes
// nothing.
void HpaperTicker::setMarkers(int left, int right) {
  if (!leftBiao_ || dotAry_.empty()) return;
  const int last = int(dotAry_.size()) - 1;
  left_index = std::clamp(left, 0, last);
  right_index = std::clamp(right, 0, last);
  leftBiao_->setX(dotAry_[std::size_t(left_index)].x);
  rightBiao_->setX(dotAry_[std::size_t(right_index)].x);
  refreshBand();
  refreshFree();
  redraw();
}

void HpaperTicker::setDraggable(bool on) { setAllowDrag(on); }

// Handles the timer's event that the tape has been torn off. It undoes what dockOntoTimer() did
// (visibility, dragging, body in the world, timer link) and then, if there are dots, starts the
// opening. A record that can't be read changes nothing, so the tape stays docked.
void HpaperTicker::neibuPaperJointBreak(const Value& record) {
  const auto tear = TapeReading::read(record);
  if (!tear) {
    physics::Printer::print("HpaperTicker", "tear record refused");
    return;
  }
  setDraggable(true);
  setVisible(true);
  if (_body) {
    _body->setPosition({tear->pos.x, tear->pos.y});
    // Docking took the body out of its world; it is added back only if it has none, so it can't be
    // added twice.
    if (!_body->world())
      if (auto* w = &MechEngine::getInstance().space()) w->addBody(_body);
  }
  if (auto timer = bindTicker.lock(); timer && timerListener_)
    timer->removeEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, timerListener_);
  timerListener_ = 0;
  bindTicker.reset();
  smallDots_ = tear->dat;
  a_ = tear->a;
  // A tape torn off without dots stops here with isUsed still false, so it stays a small strip
  // that can be docked again.
  if (smallDots_.empty() || isUsed) return;
  isUsed = true;
  // The dots it will show, known now, so that a record taken while it opens
  // holds them.
  comingDots_ = smallDots_;
  // With a_ at -1 the dots are kept as they were torn off. Otherwise they are respaced with random
  // numbers, which is why this is done once and stored: a second call could give a record other
  // dots than the screen.
  if (a_ != -1)
    comingDots_ = TapeReading::respace(smallDots_, a_, [] { return platform::core::Random::instance().uniform01(); });
  drawDots(smallDots_, false);
  if (_body) _body->setRotation(M_PI);
  paperBig_->setAlpha(0);
  paperBig_->setVisible(true);
  // The big picture starts at the small strip's size and fully transparent, so afterTurn() can
  // swap one for the other without a jump in size.
  paperBig_->setScaleX(kSmallW / W);
  paperBig_->setScaleY(kSmallH / H);
  // Added again at the back, so that the dots and the ruler parts stay in front of it.
  removeChild(paperBig_.get());
  addChildAt(paperBig_, 0);
  std::weak_ptr<HpaperTicker> weak = std::static_pointer_cast<HpaperTicker>(shared_from_this());
  turn_ = display::Tween::forOwner(weak, kTurnSeconds);
  turn_->animate([weak] {
    auto self = weak.lock();
    return self && self->_body ? self->_body->rotation() : 0.0;
  },
                 [weak](double r) {
                   if (auto self = weak.lock(); self && self->_body) self->_body->setRotation(r);
                 },
                 0);
  turn_->onComplete([weak] {
    if (auto self = weak.lock()) self->afterTurn();
  });
  display::Juggler::instance().add(turn_);
}

// Replaces the drawn dots. Each picture is 5 wide and is placed by its top-left corner, so a
// centred dot at x = 10 covers 7.5 to 12.5 and an uncentred one 10 to 15.
void HpaperTicker::drawDots(const std::vector<Point>& dots, bool centred) {
  batch_->removeChildren();
  auto texture = physics::RManager::getInstance().getTexture(kAtlas, "dian");
  for (auto& p : dots) {
    auto d = display::Image::create(texture);
    d->setWidth(5);
    d->setHeight(5);
    d->setX(p.x - (centred ? 2.5 : 0));
    d->setY(p.y - (centred ? 2.5 : 0));
    batch_->addChild(d);
  }
}

// Runs when the turn ends: swaps the small strip for the big picture, puts in the final dots and
// starts the growth. The body gets its full-size box now, before the picture has grown. opened_
// stays false until showRuler(), so getData() goes on using comingDots_ meanwhile.
void HpaperTicker::afterTurn() {
  turn_.reset();
  if (_body) _body->setRotation(0);
  paperXiao_->setVisible(false);
  paperBig_->setAlpha(1);
  batch_->removeChildren();
  showDot(comingDots_);
  // dotAry_ is in full-size coordinates while the paper is still small, so the dot layer takes the
  // paper's scale. A dot at -k * p.x is thus drawn at -p.x and moves outward with the paper.
  batch_->setScaleX(paperBig_->scaleX());
  batch_->setScaleY(paperBig_->scaleY());
  if (_body) {
    const bool sensor = sensorEnabled();
    _body->clearShapes();
    _body->addShape(phys::Shape::box(W, H, {}, 0, *_material));
    setSensorEnabled(sensor);
  }
  std::weak_ptr<HpaperTicker> weak = std::static_pointer_cast<HpaperTicker>(shared_from_this());
  grow_ = display::Tween::forOwner(weak, kGrowSeconds);
  grow_->animate([weak] { auto self = weak.lock(); return self ? self->paperBig_->scaleX() : 1.0; },
                 [weak](double s) { if (auto self = weak.lock()) self->paperBig_->setScaleX(s); }, 1);
  grow_->animate([weak] { auto self = weak.lock(); return self ? self->paperBig_->scaleY() : 1.0; },
                 [weak](double s) { if (auto self = weak.lock()) self->paperBig_->setScaleY(s); }, 1);
  grow_->onUpdate([weak] {
    if (auto self = weak.lock()) self->quaUpdate();
  });
  grow_->onComplete([weak] {
    if (auto self = weak.lock()) {
      self->grow_.reset();
      self->quaUpdate();
      self->showRuler();
      self->keepOnBench();
    }
  });
  display::Juggler::instance().add(grow_);
}

// Completes a running opening at once by advancing each tween past its end. Finishing the turn
// calls afterTurn(), which sets grow_, so the second test also catches the tween that the first
// one has just started.
void HpaperTicker::finishOpening() {
  if (turn_) {
    // The completion callback resets the member, so a local pointer keeps the tween alive until
    // advanceTime() returns.
    auto t = turn_;
    t->advanceTime(kTurnSeconds + 1);
  }
  if (grow_) {
    auto g = grow_;
    g->advanceTime(kGrowSeconds + 1);
  }
}

void HpaperTicker::showDot(const std::vector<Point>& dots) {
  takeNumber();
  const double k = W / kSmallW;
  dotAry_.clear();
  for (auto& p : dots) dotAry_.push_back({-k * p.x, p.y});
  drawDots(dotAry_, true);
  interval_->setY(-1.5 * kSmallH);
  total_->setY(10);
}

void HpaperTicker::quaUpdate() {
  batch_->setScaleX(paperBig_->scaleX());
  batch_->setScaleY(paperBig_->scaleY());
}

// Builds the measuring parts, once per tape, and marks it opened. The order of addChild() calls is
// the stacking order, with the markers last and so on top. If the dots are already there, both
// markers snap to the ones nearest -200 and 200; on a fresh zoomed copy there are none yet, and
// showStretch() places the markers later.
void HpaperTicker::showRuler() {
  if (rulerShown_) return;
  rulerShown_ = opened_ = true;
  addChild(interval_);
  addChild(total_);
  sele_zhao_ = picture("select", 400, kBandH);
  sele_zhao_->setAlpha(0.5);
  sele_zhao_->setX(-200);
  sele_zhao_->setY(kBandY);
  addChild(sele_zhao_);
  kdxSh_ = display::Canvas::create();
  kdxSh_->setTouchable(false);
  addChild(kdxSh_);
  kdLabel_ = display::TextField::create(100, 30);
  kdLabel_->setPivotX(50);
  kdLabel_->setPivotY(15);
  kdLabel_->setFontName("Arial");
  kdLabel_->setFontSize(20);
  kdLabel_->setColor(kMeasureColour);
  kdLabel_->setHAlign("center");
  kdLabel_->setTouchable(false);
  addChild(kdLabel_);
  addChild(tags_);
  tags_->setVisible(isfreeHand);
  for (auto* m : {&leftBiao_, &rightBiao_}) {
    *m = picture("biao", kMarkerW, kMarkerH);
    (*m)->setName(kMarkerName);
    (*m)->setPivotX(kMarkerW / 2);
    (*m)->setPivotY(kMarkerH / 2);
    addChild(*m);
  }
  leftBiao_->setX(-200);
  rightBiao_->setX(200);
  // A zoomed copy already holds its parent's menu. It doesn't listen to it here, since zoom()
  // attaches the listener when the copy is ready.
  if (!menu_) menu_ = PaperMenu::create();
  if (!isBigPaper) listenToMenu(true);
  refreshFree();
  snap(true);
  snap(false);
  std::weak_ptr<HpaperTicker> weak = std::static_pointer_cast<HpaperTicker>(shared_from_this());
  touchListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    // Tested before any phase, because touchBegan() removes the menu and would take it away under
    // the finger that is tapping it.
    if (self->menu_ && self->menu_->parent() == self.get() && te->interactsWith(*self->menu_)) {
      e.stopPropagation();  // a menu tap is no touch of the tape
      return;
    }
    if (auto t = te->getTouch(*self, display::TouchPhase::Began)) {
      self->touchBegan(t->getLocation(*self));
    } else if (auto t = te->getTouch(*self, display::TouchPhase::Moved)) {
      self->touchMoved(t->getLocation(*self));
    } else if (auto t = te->getTouch(*self, display::TouchPhase::Ended)) {
      self->touchEnded(t->getLocation(*self));
    } else {
      return;
    }
    // touchEnded() has already cleared the grip by this point, so this stops the beginning and the
    // moves of a marker or band touch, but not its end.
    if (self->grip_ != Grip::None) e.stopPropagation();  // markers and band are not a drag of the tape
  });
}

// Any former listener goes first, so repeated calls with true leave a single one. With the menu
// shared between a tape and its zoomed copy, two active listeners would make both obey each
// command.
void HpaperTicker::listenToMenu(bool on) {
  if (!menu_) return;
  if (menuListener_) menu_->removeEventListener(TickerTimerEvent::TICKER_PAPER_MENU_CHANGE, menuListener_);
  menuListener_ = 0;
  if (!on) return;
  std::weak_ptr<HpaperTicker> weak = std::static_pointer_cast<HpaperTicker>(shared_from_this());
  menuListener_ = menu_->addEventListener(TickerTimerEvent::TICKER_PAPER_MENU_CHANGE, [weak](display::Event& e) {
    if (auto self = weak.lock(); self && e.data().hasValue()) self->menuCommand(e.data().value().toString());
  });
}

// Moves a marker to its nearest dot and stores that dot's index, which the scales and zoom() read.
// Distance is taken from the point (marker x, 0), so a dot's y counts as well. Without dots the
// marker stays put.
void HpaperTicker::snap(bool left) {
  auto& marker = left ? leftBiao_ : rightBiao_;
  if (!marker) return;
  const int i = nearestDot(dotAry_, {marker->x(), 0});
  if (i < 0) return;
  (left ? left_index : right_index) = i;
  marker->setX(dotAry_[std::size_t(i)].x);
  refreshBand();
  refreshFree();
  redraw();
}

// Goes through the same three steps as a finger, starting at the marker's middle, so the gap, the
// tape's ends and the snapping apply here too.
void HpaperTicker::moveMarker(bool left, double x) {
  touchBegan({left ? leftMarkerX() : rightMarkerX(), 0});
  touchMoved({x, 0});
  touchEnded({x, 0});
}

void HpaperTicker::refreshBand() {
  if (!sele_zhao_) return;
  sele_zhao_->setX(leftBiao_->x());
  // The width is held to at least 1, so the band's picture never shrinks to nothing when both
  // markers share a dot.
  sele_zhao_->setWidth(std::max(1.0, std::abs(rightBiao_->x() - leftBiao_->x())));
}

void HpaperTicker::refreshFree() {
  if (!kdxSh_) return;
  auto& g = kdxSh_->graphics();
  g.clear();
  if (!isfreeHand) {
    kdLabel_->setText({});
    return;
  }
  // The lines leave 200 free around the middle for the label. With markers at -200 and 200 they
  // run from -200 to -100 and from 100 to 200; with markers less than 200 apart they point outward
  // instead.
  const double l = leftBiao_->x(), r = rightBiao_->x(), mid = (l + r) / 2;
  g.lineStyle(2, kMeasureColour);
  g.moveTo(l, kLineY);
  g.lineTo(mid - 100, kLineY);
  g.moveTo(mid + 100, kLineY);
  g.lineTo(r, kLineY);
  kdLabel_->setX(mid);
  kdLabel_->setY(kLineY);
  kdLabel_->setText(TapeReading::freeMeasure(std::abs(r - l), big_scale));
}

// Does nothing in free-hand mode, where the scales are hidden. They may be out of date by the time
// they return, so the SHOW command redraws them.
void HpaperTicker::redraw() {
  if (!rulerShown_ || isfreeHand) return;
  interval_->draw(dotAry_, left_index, right_index);
  total_->draw(dotAry_, left_index, right_index);
}

// Closes an open menu and decides what the touch holds. Markers are tested before the band they
// stand on, and the left one before the right, so where they overlap the left marker is taken.
void HpaperTicker::touchBegan(const Point& at) {
  if (menu_ && menu_->parent() == this) removeChild(menu_.get());
  touchStart_ = touchLast_ = at;
  tap_ = true;
  limited_ = false;
  grip_ = Grip::None;
  auto onMarker = [&](const std::shared_ptr<display::Image>& m) {
    return m && m->visible() && inside(m->x() - kMarkerW / 2, m->y() - kMarkerH / 2, kMarkerW, kMarkerH, at);
  };
  if (onMarker(leftBiao_))
    grip_ = Grip::Left;
  else if (onMarker(rightBiao_))
    grip_ = Grip::Right;
  else if (sele_zhao_ && inside(sele_zhao_->x(), sele_zhao_->y(), std::abs(rightBiao_->x() - leftBiao_->x()),
                                isfreeHand ? kBandH / 2 : kBandH, at))
    grip_ = Grip::Band;
  // Dragging the whole tape is off while a marker or the band is held; touchEnded() turns it on
  // again.
  if (grip_ != Grip::None) setDraggable(false);
}

void HpaperTicker::touchMoved(const Point& at) {
  // Measured from the start of the touch, not from the last move, so a slow slide also stops being
  // a tap. Once cleared, the flag stays off until the next touch.
  if (std::hypot(at.x - touchStart_.x, at.y - touchStart_.y) > kTapSlop) tap_ = false;
  const double dx = at.x - touchLast_.x;
  touchLast_ = at;
  if (grip_ == Grip::Left || grip_ == Grip::Right) {
    const bool left = grip_ == Grip::Left;
    auto& m = left ? leftBiao_ : rightBiao_;
    double x = m->x() + dx;
    // Worked out anew on each move: a marker stopped by the gap isn't snapped on release, but one
    // pulled back out of the gap is.
    limited_ = false;
    if (left && x > rightBiao_->x() - kMarkerGap) {
      x = rightBiao_->x() - kMarkerGap;
      limited_ = true;
    }
    if (!left && x < leftBiao_->x() + kMarkerGap) {
      x = leftBiao_->x() + kMarkerGap;
      limited_ = true;
    }
    m->setX(std::clamp(x, -W / 2, W / 2));
    refreshBand();
    refreshFree();
  } else if (grip_ == Grip::Band) {
    const double l = leftBiao_->x() + dx, r = rightBiao_->x() + dx;
    // The band moves whole or not at all. Clamping one marker alone would change the distance
    // between them.
    if (l < -W / 2 || r > W / 2) return;
    leftBiao_->setX(l);
    rightBiao_->setX(r);
    refreshBand();
    refreshFree();
  }
}

// Ends the touch according to what it held. A free-hand tap outside the band toggles a tag, a
// released marker snaps, and the band opens the menu on a tap or snaps both markers after a drag,
// since a drag shifts both.
void HpaperTicker::touchEnded(const Point& at) {
  if (isfreeHand && tap_ && grip_ != Grip::Band) {
    bool onTag = false;
    for (auto& [i, tag] : tagHis_)
      if (inside(tag->x() - TickerTag::kWidth / 2, tag->y() - TickerTag::kHeight - (tag->isHeight ? 50 : 0),
                 TickerTag::kWidth, TickerTag::kHeight, at))
        onTag = true;
    // A tap on a tag itself leaves the tags as they are; a tag is removed by tapping near its dot.
    // A tag stands on its y and reaches upward, 50 higher when raised, which is why the test above
    // subtracts from y.
    if (!onTag) toggleTag(touchStart_);
  }
  if ((grip_ == Grip::Left || grip_ == Grip::Right) && !limited_) snap(grip_ == Grip::Left);
  if (grip_ == Grip::Band) {
    if (tap_) {
      showMenu();
    } else {
      snap(true);
      snap(false);
    }
  }
  grip_ = Grip::None;
  tap_ = limited_ = false;
  setDraggable(true);
}

void HpaperTicker::showMenu() {
  if (!menu_) return;
  // Over the band's middle, above whatever stands over the tape (the
  // interval scale or the tags), so that it hides no number; below what
  // hangs under the tape where the header leaves no room above.
  menu_->setX((leftBiao_->x() + rightBiao_->x()) / 2);
  menu_->setY(0);
  addChild(menu_);
  double top = -H / 2, bottom = H / 2;
  for (const display::DisplayObject* part : {static_cast<display::DisplayObject*>(interval_.get()),
                                             static_cast<display::DisplayObject*>(tags_.get()),
                                             static_cast<display::DisplayObject*>(total_.get())})
    if (part->parent() == this)
      if (auto b = shownOf(*part, this)) {
        top = std::min(top, b->y);
        bottom = std::max(bottom, b->y + b->height);
      }
  // What of the menu shows, from its origin (its bottom centre).
  const auto size = menu_->getBounds(menu_.get());
  // Puts the menu's lower edge kMenuGap above the highest part shown. Say size.y is -80, the
  // height 80, top -100 and the gap 10: y becomes -110 and the menu spans -190 to -110.
  menu_->setY(top - kMenuGap - size.y - size.height);
  const auto room = physics::BenchScene::reach();
  const Point topLeft = globalToLocal({room.x, room.y}), bottomRight = globalToLocal({room.x + room.width, room.y + room.height});
  if (menu_->y() + size.y < topLeft.y) menu_->setY(bottom + kMenuGap - size.y);
  // Along the tape, within the room and on the tape.
  const double lo = std::max(topLeft.x, -W / 2) - size.x,
               hi = std::min(bottomRight.x, W / 2) - size.x - size.width;
  // std::clamp needs lo <= hi. If the menu is wider than the space it may use, it stays centred on
  // the band.
  if (lo <= hi) menu_->setX(std::clamp(menu_->x(), lo, hi));
}

// The number label is a child of the shell, not of the tape, so its bounds are joined in
// separately. If nothing of the tape shows, its plain bounds are used.
display::Rectangle HpaperTicker::shownBounds(const display::DisplayObject* space) const {
  auto b = shownOf(*this, space);
  display::Rectangle out = b ? *b : getBounds(space);
  if (biaohao_ && biaohao_->parent())
    if (auto n = shownOf(*biaohao_, space)) out = out.united(*n);
  return out;
}

void HpaperTicker::reshape() {
  if (!_body) return;
  const bool sensor = sensorEnabled();
  _body->clearShapes();
  _body->addShape(phys::Shape::box(W * scaleX(), H * scaleY(), {}, 0, *_material));
  setSensorEnabled(sensor);
}

// Shrinks an opened tape until it fits the bench, then shifts it inside. It measures the view,
// number label included, and so first copies the body's place to the view and removes the menu,
// which would otherwise count towards the size.
void HpaperTicker::keepOnBench() {
  if (!opened_ || !_body || !stage() || !visible() || !parent()) return;
  auto room = physics::BenchScene::reach();
  room = {room.x + kBenchMargin, room.y + kBenchMargin, std::max(0.0, room.width - 2 * kBenchMargin),
          std::max(0.0, room.height - 2 * kBenchMargin)};
  if (menu_ && menu_->parent() == this) removeChild(menu_.get());
  // Measured where the body stands (a restored view is placed at the next frame).
  setX(_body->position().x);
  setY(_body->position().y);
  setRotation(_body->rotation());
  placeNumber();
  auto b = shownBounds(nullptr);
  // Twice: the texts grow back as the tape is shown smaller.
  for (int pass = 0; pass < 2; ++pass) {
    const double s0 = scaleX();
    if (!(b.width > 0) || !(s0 > 0)) return;
    // Dividing by s0 gives the size at scale 1, so a tape shrunk earlier can grow again, though
    // never beyond 1. For a room of 800 and a width of 1000 at scale 1, s is 0.8 and the texts are
    // scaled by 1.25. If the width then measures 820, the second pass gives 800 * 0.8 / 820, about
    // 0.78.
    const double s = std::min({1.0, room.width * s0 / b.width, room.height * s0 / b.height});
    if (!(s > 0) || std::abs(s - s0) <= 1e-9) break;
    setScale(s);
    reshape();
    // Its numbers keep their size on the bench.
    interval_->textScale = total_->textScale = 1 / s;
    redraw();
    placeNumber();
    b = shownBounds(nullptr);
  }
  // How far to move a span so that it lies between lo and hi. With limits 10 and 790, a span of
  // 300 starting at 600 moves by -110, and one starting at -20 by 30. A span too large for the
  // room is lined up with lo.
  auto shift = [](double from, double size, double lo, double hi) {
    if (size >= hi - lo || from < lo) return lo - from;
    if (from + size > hi) return hi - (from + size);
    return 0.0;
  };
  const double dx = shift(b.x, b.width, room.x, room.x + room.width);
  const double dy = shift(b.y, b.height, room.y, room.y + room.height);
  if (dx == 0 && dy == 0) return;
  // The body lies in the shell's space, as the view does.
  const Point o = parent()->globalToLocal({0, 0}), d = parent()->globalToLocal({dx, dy});
  const auto pos = _body->position();
  _body->setPosition({pos.x + d.x - o.x, pos.y + d.y - o.y});
  // The view is moved along with the body, so that placeNumber() already finds the new place
  // instead of waiting for the next frame.
  setX(x() + d.x - o.x);
  setY(y() + d.y - o.y);
  placeNumber();
}

// Adds a tag to the dot nearest the tap, or removes the one it has. Taps farther than kTagReach
// from that dot do nothing. Removing a tag leaves its neighbours at the height they have.
void HpaperTicker::toggleTag(const Point& at) {
  const int i = nearestDot(dotAry_, at);
  if (i < 0) return;
  const auto& dot = dotAry_[std::size_t(i)];
  if (std::hypot(dot.x - at.x, dot.y - at.y) > kTagReach) return;
  if (auto it = tagHis_.find(i); it != tagHis_.end()) {
    it->second->removeFromParent();
    tagHis_.erase(it);
    return;
  }
  auto tag = TickerTag::create();
  tag->setX(dot.x);
  tag->setY(-H / 2);
  tags_->addChild(tag);
  tagHis_[i] = tag;
  raiseOverlaps();
}

// Lifts a tag that would overlap the one before it. After a lifted tag the comparison starts
// afresh, so crowded tags alternate: with tags 60 wide at x = 0, 40 and 80, visited in that order,
// the second is lifted and the third stays low.
void HpaperTicker::raiseOverlaps() {
  std::shared_ptr<TickerTag> memory;
  for (auto& [i, tag] : tagHis_) {
    if (tag->isHeight) {
      memory.reset();
    } else if (memory && std::abs(tag->x() - memory->x()) < memory->tagWidth()) {
      tag->lineHei();
      memory.reset();
    } else {
      memory = tag;
    }
  }
}

void HpaperTicker::menuCommand(const std::string& c) {
  if (!rulerShown_) return;
  if (c == PaperMenu::SPEED || c == PaperMenu::DISPLACEMENT) {
    // In free-hand mode redraw() does nothing, but the flags are kept and take effect when the
    // scales are shown again.
    interval_->isSpeed = total_->isSpeed = c == PaperMenu::SPEED;
    redraw();
  } else if (c == PaperMenu::HIDE) {
    isfreeHand = true;
    interval_->setVisible(false);
    total_->setVisible(false);
    tags_->setVisible(true);
    menu_->layout(true);
    // The band keeps just its lower half, 0 to 31.5. touchBegan() halves its touch area in the
    // same way, so the two must be changed together.
    sele_zhao_->setY(0);
    sele_zhao_->setHeight(kBandH / 2);
    total_->clear();
    refreshFree();
  } else if (c == PaperMenu::SHOW) {
    isfreeHand = false;
    interval_->setVisible(true);
    total_->setVisible(true);
    tags_->setVisible(false);
    menu_->layout(false);
    sele_zhao_->setY(kBandY);
    sele_zhao_->setHeight(kBandH);
    refreshFree();
    redraw();
  } else if (c == PaperMenu::ZOOM && !isBigPaper) {
    smallState = false;
    // The menu is released before zoom(), which attaches the copy to it.
    listenToMenu(false);
    zoom();
    total_->clear();
  } else if (c == PaperMenu::RESTORE && isBigPaper) {
    restore();
  }
}

// Hides this tape and shows the dots from the left marker to the right one, both included, on an
// enlarged copy. The dot before the left marker goes along as prev, so the scale can still know
// the interval leading into the stretch. The copy is made once and used again for later zooms.
void HpaperTicker::zoom() {
  setVisible(false);
  setDraggable(false);
  std::vector<Point> stretch;
  for (int i = left_index; i <= right_index && i < int(dotAry_.size()); ++i) stretch.push_back(dotAry_[std::size_t(i)]);
  std::optional<double> prev;
  if (left_index > 0) prev = dotAry_[std::size_t(left_index - 1)].x;
  const bool first = !scalePaper_;
  if (first) {
    scalePaper_ = HpaperTicker::create();
    // The menu and isBigPaper must be set before init(), which opens the copy at once; otherwise
    // showRuler() would make a second menu and listen to it.
    scalePaper_->menu_ = menu_;
    scalePaper_->parentPaper_ = std::static_pointer_cast<HpaperTicker>(shared_from_this());
    scalePaper_->isBigPaper = true;
    scalePaper_->setAllowSaveData(false);
    addBody(scalePaper_);
    scalePaper_->setX(x());
    scalePaper_->setY(y());
    scalePaper_->init();
    if (_body && scalePaper_->body()) scalePaper_->body()->setPosition(_body->position());
  }
  scalePaper_->showStretch(stretch, prev, interval_->isSpeed);
  if (!first) scalePaper_->setVisible(true);
  scalePaper_->listenToMenu(true);
  scalePaper_->setDraggable(true);
  // Applies the mode the menu currently stands in, because the copy may still be in the mode of
  // its last use.
  scalePaper_->menuCommand(menu_->statelabel());
  scalePaper_->keepOnBench();
}

void HpaperTicker::showStretch(const std::vector<Point>& stretch, std::optional<double> prev, bool speed) {
  setDraggable(true);
  setVisible(true);
  isUsed = true;
  for (auto& [i, tag] : tagHis_) tag->removeFromParent();
  tagHis_.clear();
  if (stretch.empty()) return;
  const double span = stretch.back().x - stretch.front().x;
  // One dot (span 0) has no stretch to magnify: it stands in the middle.
  big_scale = span > 0 ? (W - 180) / span : 1;
  const double offset = span > 0 ? stretch.front().x * big_scale + W / 2 - 90 : stretch.front().x;
  dotAry_.clear();
  for (auto& p : stretch) dotAry_.push_back({p.x * big_scale - offset, p.y});
  drawDots(dotAry_, true);
  batch_->setScale(1);
  leftBiao_->setX(dotAry_.front().x);
  rightBiao_->setX(dotAry_.back().x);
  // Up to 15 dots the step is 1; from 16 on it is 5.
  const int step = stretch.size() <= 15 ? 1 : 5;
  interval_->step = total_->step = step;
  interval_->scale_num = total_->scale_num = big_scale;
  interval_->isSpeed = total_->isSpeed = speed;
  paperXiao_->setVisible(false);
  interval_->setY(-H);
  total_->setY(10);
  // The preceding dot goes through the same mapping as the others, so that it stays comparable
  // with them; 0 stands for none.
  interval_->left_pre = total_->left_pre = prev ? *prev * big_scale - offset : 0;
  refreshFree();
  snap(true);
  snap(false);
}

// Runs on the zoomed copy and hands over to the parent: this listener goes off before the parent's
// goes on, and the menu's state is applied to the parent, so a mode chosen while zoomed carries
// over. The copy is only hidden, ready for the next zoom.
void HpaperTicker::restore() {
  listenToMenu(false);
  auto parent = parentPaper_.lock();
  setVisible(false);
  setDraggable(false);
  total_->clear();
  if (!parent) return;
  parent->smallState = true;
  parent->setVisible(true);
  parent->redraw();
  parent->setDraggable(true);
  parent->listenToMenu(true);
  parent->menuCommand(menu_->statelabel());
  parent->keepOnBench();
}

// Looks for a timer whose origin lies within the small strip and which has no paper and is
// switched off, and returns whether the tape was docked. Tape and timer then refer to each other,
// and the tape stays hidden with its body out of the world until neibuPaperJointBreak().
bool HpaperTicker::dockOntoTimer() {
  if (isUsed || !_body) return false;
  for (auto& timer : getChildrenByClass<HTickerTimer>()) {
    const Point local = globalToLocal(timer->localToGlobal({0, 0}));
    if (std::abs(local.x) > kSmallW / 2 || std::abs(local.y) > kSmallH / 2) continue;
    if (!timer->havePaper.expired() || timer->powerOpen()) continue;
    auto self = std::static_pointer_cast<HpaperTicker>(shared_from_this());
    timer->havePaper = self;
    bindTicker = timer;
    setVisible(false);
    setDraggable(false);
    if (auto* w = _body->world()) w->removeBody(_body);
    timer->showPaper(timer->globalToLocal(localToGlobal({0, 0})).x);
    std::weak_ptr<HpaperTicker> weak = self;
    timerListener_ = timer->addEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, [weak](display::Event& e) {
      if (auto s = weak.lock(); s && e.data().hasValue()) s->neibuPaperJointBreak(e.data().value());
    });
    return true;
  }
  return false;
}

std::vector<std::shared_ptr<HpaperTicker>> HpaperTicker::numbered() {
  std::vector<std::shared_ptr<HpaperTicker>> out;
  for (auto& w : numbers().list)
    if (auto t = w.lock()) out.push_back(t);
  return out;
}

// Gives the tape its number the first time it opens; zoomed copies get none. Inserting into the
// middle of the list shifts later tapes, so their numbers and labels are brought up to date as
// well.
void HpaperTicker::takeNumber() {
  if (isBigPaper || numHao) return;
  auto& list = numbers().list;
  auto self = std::static_pointer_cast<HpaperTicker>(shared_from_this());
  // A restored tape goes before the restored tapes that had a higher number.
  auto at = list.end();
  // If the list holds tapes recorded as 1 and 3, one recorded as 2 goes between them. A new tape
  // has no recorded number and goes to the end.
  if (recordedNumber_ > 0)
    at = std::find_if(list.begin(), list.end(), [this](const std::weak_ptr<HpaperTicker>& w) {
      auto t = w.lock();
      return t && t->recordedNumber_ > recordedNumber_;
    });
  list.insert(at, self);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto t = list[i].lock(); t && t.get() != this && t->numHao != int(i) + 1) {
      t->numHao = int(i) + 1;
      t->showNumber();
    }
  numHao = int(std::find_if(list.begin(), list.end(), [this](const std::weak_ptr<HpaperTicker>& w) {
                  return w.lock().get() == this;
                }) - list.begin()) + 1;
  if (!biaohao_) {
    biaohao_ = display::TextField::create(60, 40);
    biaohao_->setFontName("Arial");
    biaohao_->setFontSize(30);
    biaohao_->setColor(0xFFFFFF);
    biaohao_->setTouchable(false);
    // The label hangs on the shell, so it doesn't turn or shrink with the tape; placeNumber() has
    // to move it along instead.
    if (auto* shell = parent()) shell->addChild(biaohao_);
  }
  showNumber();
}

void HpaperTicker::showNumber() {
  if (biaohao_) biaohao_->setText(TapeReading::circled(numHao));
}

void HpaperTicker::update() {
  if (!_body || !_body->world()) return;
  MechanicsBase::update();
  auto parent = parentPaper_.lock();
  // Whichever tape is on show leads: during a zoom the hidden parent's body follows the copy, and
  // otherwise the copy follows the parent, so the switch happens in place. The parent's smallState
  // decides both cases, so the two never chase each other.
  if (isBigPaper && parent && !parent->smallState && parent->body()) parent->body()->setPosition(_body->position());
  if (!isBigPaper && smallState && scalePaper_ && scalePaper_->body()) scalePaper_->body()->setPosition(_body->position());
  placeNumber();
}

void HpaperTicker::placeNumber() {
  if (!biaohao_ || !biaohao_->parent()) return;
  const double half = opened_ ? W / 2 : kSmallW / 2;
  const Point edge = biaohao_->parent()->globalToLocal(localToGlobal({-half, 0}));
  // The label's right edge ends 10 before the tape's left edge: with the edge at 100 and a label
  // 60 wide, x is 30.
  biaohao_->setX(edge.x - 10 - biaohao_->width());
  biaohao_->setY(edge.y - biaohao_->height() / 2);
}

// Undoes the links that others hold to this tape (numbering, timer, menu, juggler) before the base
// class is taken down. Handles are set to zero and pointers reset, so a second call finds nothing
// left to remove.
void HpaperTicker::destory() {
  if (numHao) {
    auto& list = numbers().list;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const std::weak_ptr<HpaperTicker>& w) {
                                auto t = w.lock();
                                return !t || t.get() == this;
                              }),
               list.end());
    // The tapes that remain close the gap: when the second of three goes, the third becomes number
    // 2.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (auto t = list[i].lock()) {
        t->numHao = int(i) + 1;
        t->showNumber();
      }
    numHao = 0;
  }
  if (biaohao_) biaohao_->removeFromParent();
  if (dragBegin_) removeEventListener(DragEvent::BEGIN, dragBegin_);
  if (dragEnd_) removeEventListener(DragEvent::END, dragEnd_);
  if (touchListener_) removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  dragBegin_ = dragEnd_ = touchListener_ = 0;
  listenToMenu(false);
  if (auto timer = bindTicker.lock()) {
    // The timer's link is cleared only if it still points here, as it may hold another tape by
    // now.
    if (timer->havePaper.lock().get() == this) timer->havePaper.reset();
    if (timerListener_) timer->removeEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, timerListener_);
  }
  timerListener_ = 0;
  bindTicker.reset();
  // An unfinished tween is taken off the juggler, so its completion can't go on opening a tape
  // that is being taken down.
  if (turn_) display::Juggler::instance().remove(turn_.get());
  if (grow_) display::Juggler::instance().remove(grow_.get());
  turn_.reset();
  grow_.reset();
  if (scalePaper_) {
    scalePaper_->destory();
    if (scalePaper_->parent()) scalePaper_->removeFromParent();
  }
  scalePaper_.reset();
  Box::destory();
}

}  // namespace mech
