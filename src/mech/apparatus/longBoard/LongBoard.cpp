/*
 * Runs a board with a choice of surface covers, a rolling friction, a docked timer and a distance
 * readout. init() adds a sensor strip and a desk listener to the body; update() then turns the
 * docked timer with the board and calls refreshReadout(). That picks a start body among those
 * touching the board, measures its start and current places with measurePoint(), and lets
 * drawLabels() show the distances between them. hideReadout() clears this state. Measuring is done
 * in world coordinates, and points pass through toLocal() before they are drawn.
 */
#include "mech/apparatus/longBoard/LongBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mech/base/HockBase.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "platform/core/Context.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {

constexpr const char* kAtlas = "LongBoard";
constexpr std::uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kWhite = 0xFFFFFF;
// Marker lines reach this far above and below a measure point (units).
constexpr double kMarkAbove = 134, kMarkBelow = 100, kAnchorBelow = 60;
constexpr double kLabelHalf = 65;  // half the labels' width
// Half the height label's 40 units, so the vertical line can stop short of the text on both sides.
constexpr double kHeightGap = 20;
constexpr double kCLength = 2000;  // the far point left of the board
constexpr double kMaxRolling = 2;  // the popup's friction range is 0 to 2

// Halves go up: what the readout prints.
long roundHalfUp(double v) { return long(std::floor(v + 0.5)); }

// Returns `from` when the two points coincide, which avoids a division by zero. The result may lie
// beyond `to`: drawLabels() relies on this to centre a label over a span shorter than the label
// itself.
Vec2 towards(Vec2 from, Vec2 to, double distance) {
  const Vec2 d = to - from;
  const double len = d.length();
  if (!(len > 0)) return from;
  return from + d * (distance / len);
}

display::Point pt(Vec2 v) { return {v.x, v.y}; }

std::shared_ptr<display::TextField> readoutLabel() {
  auto t = display::TextField::create(130, 40, "100mm");
  t->setFontName("Verdana");
  t->setFontSize(25);
  t->setColor(0xFFFFFF);
  t->setTouchable(false);
  t->setVisible(false);
  return t;
}

std::shared_ptr<display::Canvas> layer() {
  auto c = display::Canvas::create();
  c->setTouchable(false);
  c->setVisible(false);
  return c;
}

}  // namespace

std::shared_ptr<LongBoard> LongBoard::create() { return std::shared_ptr<LongBoard>(new LongBoard()); }

LongBoard::LongBoard() {
  // y grows downward, so −3 is the top edge and the board is 41 units thick.
  points = std::vector<Vec2>{{kLeft, 38}, {kRight, 38}, {kRight, -3}, {kLeft, -3}};
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 1;
  m.staticFriction = 2;
  m.density = 0.6;
  m.rollingFriction = 0.3;
  _material = m;
  setAllowSlice(false);
  buildPictures();
}

// The hide timer holds the board weakly, so it never fires into a board that is gone.
LongBoard::~LongBoard() = default;

void LongBoard::buildPictures() {
  auto& res = physics::RManager::getInstance();
  auto centred = [&](const char* name, double x, double y) {
    auto img = res.getImage(kAtlas, name);
    img->setPivotX(img->width() / 2);
    img->setPivotY(img->height() / 2);
    img->setX(x);
    img->setY(y);
    return img;
  };
  ban = centred("ban0000", 0, 0);
  boli = centred("boli", 7, -5);
  maojin = centred("maojin", 7, -6);
  mianbu = centred("mianbu", 6, -6);
  // The three covers start hidden; setselectedIndex() shows at most one of them. They take no
  // touches, so they don't get in the way of touching the board.
  for (auto& c : {boli, maojin, mianbu}) {
    c->setVisible(false);
    c->setTouchable(false);
  }
  scale_ = ScaleShapeEx::create();
  scale_->init_woodSlopesPlane(332);
  scale_->setX(-520);
  scale_->setY(21);
  scale_->setTouchable(false);
  txt = readoutLabel();
  txt->setY(40);
  txt2 = readoutLabel();
  txtLine = layer();
  firstLineSP = layer();
  secondLineSP = layer();
  // The order of this list is the drawing order: the covers lie over the board picture, and the
  // marker lines come last, on top.
  for (auto& part : std::vector<std::shared_ptr<display::DisplayObject>>{
           ban, boli, maojin, mianbu, scale_, txt, txtLine, txt2, firstLineSP, secondLineSP})
    addChild(part);
}

void LongBoard::setBoardPicture(const std::shared_ptr<display::Image>& picture) {
  if (!picture) return;
  // The index is read before the old picture goes, so the new one takes the same layer and the
  // covers stay above it. Without an old picture it goes to the bottom.
  const int index = ban ? getChildIndex(ban.get()) : -1;
  if (ban) removeChild(ban.get());
  if (index >= 0)
    addChildAt(picture, index);
  else
    addChildAt(picture, 0);
  ban = picture;
}

void LongBoard::init() {
  MechanicsBase::init();
  if (!hasShapes()) return;
  addCbType(CallbackTypeStr::LONG_BOARD());
  // The listener also marks that the strip has been added, so a repeated init doesn't add a second
  // strip or listener.
  if (!deskListener_) {
    // The strip above the board in which carts recognise it.
    auto strip = phys::Shape::polygon({{kRight, -42}, {kLeft, -42}, {kLeft, -1}, {kRight, -1}},
                                      _material.value_or(phys::Material::defaults()));
    if (strip) {
      // As a sensor the strip reports overlaps without pushing anything away. It takes the filter
      // of the board's first shape, so it meets the same bodies as the board does.
      strip->setSensorEnabled(true);
      strip->setFilter(_body->shapes().front()->filter());
      _body->addShape(strip);
    }
    std::weak_ptr<LongBoard> weak = std::static_pointer_cast<LongBoard>(shared_from_this());
    // The listener matches by callback type, which other boards carry too, so the handler checks
    // that body1 is this board's own body. The weak pointer keeps the listener from holding the
    // board alive.
    deskListener_ = phys::InteractionListener::create(
        phys::CbEvent::Ongoing, phys::InteractionType::Collision, {CallbackTypeStr::LONG_BOARD()},
        {CallbackTypeStr::QX_DESK()}, [weak](phys::InteractionCallback& cb) {
          auto self = weak.lock();
          if (self && &cb.body1 == self->_body.get()) self->onDeskContact(cb.body2);
        });
    addListeners(deskListener_);
  }
  // This comes after the strip is added, so the strip gets the same value as the board. A friction
  // from a restored record wins over defRollF.
  setRollingFriction(*_body, savedRolling_.value_or(defRollF));
  setselectedIndex(_mode);
}

// The board is drawn above the table it stands on.
void LongBoard::onDeskContact(phys::Body& desk) {
  auto deskView = BodyUtil::getView(desk);
  auto* boardShell = parent();
  auto* deskShell = deskView ? deskView->parent() : nullptr;
  auto* box = boardShell ? boardShell->parent() : nullptr;
  if (!box || !deskShell || deskShell->parent() != box) return;
  const int boardIndex = box->getChildIndex(boardShell), deskIndex = box->getChildIndex(deskShell);
  if (boardIndex < deskIndex) box->setChildIndex(deskShell, boardIndex);
}

void LongBoard::setRollingFriction(phys::Body& body, double value) {
  for (auto& s : body.shapes()) {
    // The material is changed as a copy, so it must be handed back to the shape to take effect.
    auto m = s->material();
    m.rollingFriction = value;
    s->setMaterial(m);
  }
}

// A negative index is ignored. 0 or anything above 3 is stored but shows no cover, which leaves
// the plain board.
void LongBoard::setselectedIndex(int index) {
  if (index < 0) return;
  for (auto& c : {boli, maojin, mianbu}) c->setVisible(false);
  _mode = index;
  if (index == 1) boli->setVisible(true);
  if (index == 2) mianbu->setVisible(true);
  if (index == 3) maojin->setVisible(true);
}

void LongBoard::setIsOpenTrack(bool on) {
  _isOpenTrack = on;
  if (!on) hideReadout();
}

// The point lies `num` along the board and 50 units above its centre line. Until the body exists,
// the display transform stands in for the body's.
display::Point LongBoard::weldPoint(double num) const {
  if (_body) return pt(_body->localPointToWorld({num, -50}));
  return localToGlobal({num, -50});
}

void LongBoard::dockTicker(const std::shared_ptr<IHTickerTimer>& timer, display::Point at) {
  haveTick = true;
  // The link is weak: the board doesn't keep the timer alive, and update() skips a timer that is
  // gone.
  tick = timer;
  tickPoint = at;
}

std::optional<display::Point> LongBoard::tickerPoint() const {
  if (!tickPoint) return std::nullopt;
  return _body ? pt(_body->localPointToWorld({tickPoint->x, tickPoint->y})) : localToGlobal(*tickPoint);
}

void LongBoard::undockTicker() {
  haveTick = false;
  setAllowDrag(true);
  tick.reset();
}

void LongBoard::hideScale() {
  if (scale_) scale_->removeFromParent();
}

// The timer is given the board's rotation before changeXY() is called. The readout comes after the
// base update.
void LongBoard::update() {
  MechanicsBase::update();
  if (auto timer = tick.lock()) {
    if (auto view = std::dynamic_pointer_cast<display::DisplayObject>(timer); view && _body)
      view->setRotation(_body->rotation());
    timer->changeXY();
  }
  refreshReadout();
}

// The marker layers are children of the board, so world points must be brought back into its
// coordinates before drawing.
display::Point LongBoard::toLocal(Vec2 world) const {
  return _body ? pt(_body->worldPointToLocal(world)) : globalToLocal(pt(world));
}

// Finds how far along the board's surface line a body, with everything linked to it, reaches
// towards the right end. Corners and circle edges are projected onto that line, and the projection
// farthest from a point well to the left wins. Without a board body or a body to measure it
// returns the zero vector.
Vec2 LongBoard::measurePoint(const std::shared_ptr<phys::Body>& body) const {
  if (!_body || !body) return {};
  const Vec2 a = _body->localPointToWorld({kLeft, kSurfaceY}),
             b = _body->localPointToWorld({kRight, kSurfaceY});
  const Vec2 u = (b - a) / (b - a).length();
  // This point lies 2000 units beyond the left end, so distance from it grows to the right:
  // projections 300 and 420 units along the board are 2300 and 2420 away, and the second is taken.
  const Vec2 c = a - u * kCLength;
  auto project = [&](Vec2 p) { return a + u * dot(p - a, u); };

  std::vector<std::shared_ptr<phys::Body>> group = BodyUtil::findLinkBodys(body, true);
  // The body itself must be in the group even if the link search leaves it out.
  if (std::find(group.begin(), group.end(), body) == group.end()) group.insert(group.begin(), body);
  // A hooked block pulled by a scale is measured on the block alone.
  for (auto& g : group) {
    auto view = BodyUtil::getView(*g);
    std::shared_ptr<MechanicsBase> block;
    if (dynamic_cast<HockBase::IHookWoodOwner*>(view.get()))
      block = std::dynamic_pointer_cast<MechanicsBase>(view);
    if (auto hook = std::dynamic_pointer_cast<HockBase>(view))
      if (auto owner = hook->bindParent.lock(); dynamic_cast<HockBase::IHookWoodOwner*>(owner.get()))
        block = owner;
    if (block && block->body()) {
      // Replacing the group invalidates the loop running over it, so the break has to follow at
      // once.
      group = {block->body()};
      break;
    }
  }

  // The body's own position is the fallback when no shape in the group offers a point.
  Vec2 best = project(body->position());
  double bestDistance = 0;
  auto consider = [&](Vec2 q) {
    const double d = (q - c).length();
    if (d > bestDistance) {
      bestDistance = d;
      best = q;
    }
  };
  for (auto& g : group) {
    auto item = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*g));
    if (item && item->isCircle()) {
      // A circle has no corners to project, so its rightmost point is its centre plus the radius
      // along the board.
      consider(project(g->position()) + u * item->getRadius());
      continue;
    }
    for (auto& s : g->shapes()) {
      if (s->isCircle()) continue;
      for (auto& piece : s->worldPieces())
        for (auto& v : piece) consider(project(v));
    }
  }
  return best;
}

void LongBoard::refreshReadout() {
  if (!_isOpenTrack || !_body) return;
  const Vec2 a = _body->localPointToWorld({kLeft, kSurfaceY});
  const Vec2 n = _body->localVectorToWorld({0, -1});  // up, away from the board

  std::vector<std::shared_ptr<phys::Body>> candidates;
  // Only bodies whose centre lies above the surface line count, so a table under the board isn't
  // measured. A body reported more than once is kept once.
  for (auto& other : BodyUtil::getAllCollisionBodys(_body))
    if (dot(other->position() - a, n) > 0 &&
        std::find(candidates.begin(), candidates.end(), other) == candidates.end())
      candidates.push_back(other);

  auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>();
  // Contact is back before the hide delay ran out, so the pending hide is cancelled and the same
  // measurement goes on.
  if (!candidates.empty() && flag) {
    if (timers) timers->cancel(flag);
    flag = 0;
  }
  if (!candidates.empty()) {
    std::shared_ptr<phys::Body> start;
    auto& touch = MechTouchManager::getInstance();
    // While a touching body, or one linked to it, is being dragged, the dragged body is the start
    // and is measured again on each refresh, so the green mark moves with it. After release the
    // green mark stays put and only the red one follows the body.
    if (touch.getCurrentToolStatus() == "drag")
      if (auto drag = std::dynamic_pointer_cast<DragToolManager>(touch.retrieveManager("drag"));
          drag && drag->seBody) {
        auto linked = BodyUtil::findLinkBodys(drag->seBody);
        for (auto& cand : candidates)
          if (std::find(linked.begin(), linked.end(), cand) != linked.end()) {
            start = drag->seBody;
            break;
          }
      }
    // Without a drag, a new start is taken only when there is none, or the old one no longer
    // exists; otherwise the start would jump between touching bodies.
    if (!start && firstConBody.expired()) start = candidates.front();
    if (start) {
      firstConBody = start;
      startPoint_ = measurePoint(start);
      auto& g = firstLineSP->graphics();
      g.clear();
      auto p1 = toLocal(startPoint_ + n * kMarkAbove), p2 = toLocal(startPoint_ - n * kMarkBelow);
      ImageUtil::drawDashed_ShapeEx(*firstLineSP, p1, p2, kGreen);
      firstLineSP->setVisible(true);
      startShown_ = true;
      startAnchor_ = startPoint_ - n * kAnchorBelow;
    }
  }
  // This also runs without contact, so a body that has just left the board is still followed until
  // the readout is hidden.
  if (auto start = firstConBody.lock()) {
    currentPoint_ = measurePoint(start);
    auto& g = secondLineSP->graphics();
    g.clear();
    ImageUtil::drawDashed_ShapeEx(*secondLineSP, toLocal(currentPoint_ + n * kMarkAbove),
                                  toLocal(currentPoint_ - n * kMarkBelow), kRed);
    secondLineSP->setVisible(true);
    currentShown_ = true;
    currentAnchor_ = currentPoint_ - n * kAnchorBelow;
  }
  // The check on `flag` lets one countdown run at a time; without it each refresh would start
  // another.
  if (candidates.empty() && !flag && !firstConBody.expired()) {
    if (timers) {
      std::weak_ptr<LongBoard> weak = std::static_pointer_cast<LongBoard>(shared_from_this());
      flag = timers->setTimeout(
          kHideDelayMs,
          [weak] {
            if (auto self = weak.lock()) self->hideReadout();
          },
          weak);
    } else {
      hideReadout();
    }
  }
  if (startShown_ && currentShown_) drawLabels();
}

void LongBoard::drawLabels() {
  txt->setVisible(true);
  txt2->setVisible(true);
  txtLine->setVisible(true);
  const bool startLeft = startAnchor_.x <= currentAnchor_.x;
  // The ends are sorted by world x, so l1 and f are on the left whichever way the body moved.
  const Vec2 l1 = startLeft ? startAnchor_ : currentAnchor_, l2 = startLeft ? currentAnchor_ : startAnchor_;
  const Vec2 f = startLeft ? startPoint_ : currentPoint_, s = startLeft ? currentPoint_ : startPoint_;

  // Both anchors are offset equally from the surface line, so this is the distance along the
  // slope. The text rounds to whole millimetres, 12.5 to 13.
  const double span = (l2 - l1).length();
  txt->setText(std::to_string(roundHalfUp(span / kUnitsPerMm)) + "mm");
  const Vec2 mid = (l1 + l2) * 0.5;
  const Vec2 leftEnd = towards(mid, l1, kLabelHalf), rightEnd = towards(mid, l2, kLabelHalf);
  txt->setX(toLocal(leftEnd).x);
  txt->setY(40);

  auto& g = txtLine->graphics();
  g.clear();
  auto line = [&](Vec2 p, Vec2 q) {
    auto lp = toLocal(p), lq = toLocal(q);
    g.lineStyle(2, kWhite);
    g.moveTo(lp.x, lp.y);
    g.lineTo(lq.x, lq.y);
  };
  // The label is 130 units wide. A span of 200 leaves a 35 unit line on each side; at 130 or less
  // there is no room and the lines are left out.
  if (span > 2 * kLabelHalf) {
    line(l1, leftEnd);
    line(rightEnd, l2);
  }
  // The corner is straight above or below the left point at the right point's height, so the side
  // from f to the corner is the height difference.
  const Vec2 corner{f.x, s.y};
  ImageUtil::drawDashed_ShapeEx(*txtLine, toLocal(f), toLocal({s.x, f.y}), kGreen);
  ImageUtil::drawDashed_ShapeEx(*txtLine, toLocal(corner), toLocal(s), kRed);

  const double rise = std::abs(f.y - s.y);
  txt2->setText(std::to_string(roundHalfUp(rise / kUnitsPerMm)) + "mm");
  const Vec2 hmid = (f + corner) * 0.5;
  const auto at = toLocal(hmid - Vec2{kLabelHalf, kHeightGap});
  txt2->setX(at.x);
  txt2->setY(at.y);
  // Turning the label back by the board's angle keeps its text level on a tilted board.
  txt2->setRotation(-(_body ? _body->rotation() : rotation()));
  // A rise of 100 leaves two lines of 30 units; at 40 or less the label fills the gap.
  if (rise > 2 * kHeightGap) {
    line(f, towards(hmid, f, kHeightGap));
    line(towards(hmid, corner, kHeightGap), corner);
  }
}

// Forgetting the start body lets the next contact begin a new measurement. A pending hide is
// cancelled too, so it can't later clear that new readout.
void LongBoard::hideReadout() {
  firstConBody.reset();
  startShown_ = currentShown_ = false;
  for (auto& part :
       std::vector<std::shared_ptr<display::DisplayObject>>{firstLineSP, secondLineSP, txt, txt2, txtLine})
    part->setVisible(false);
  if (flag)
    if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
      timers->cancel(flag);
  flag = 0;
}

// The first shape's friction stands for the whole board, since setRollingFriction() writes one
// value to all shapes. Without a body the key is left out.
LongBoard::Value LongBoard::getData() {
  Value r = MechanicsBase::getData();
  r["mode"] = _mode;
  r["isOpenTrack"] = _isOpenTrack;
  // The popup's friction row sets the shapes' rolling friction, which init
  // would otherwise put back to defRollF on every undo or reopening.
  if (_body && !_body->shapes().empty()) r["rollingFriction"] = _body->shapes().front()->material().rollingFriction;
  return r;
}

// The fields are set before the base restore, so that an init after it finds the mode and
// friction. A mode that isn't a number leaves the present one.
void LongBoard::setData(const Value& record) {
  if (record.isObject()) {
    if (record["mode"].isNumber()) _mode = record["mode"].toInt();
    if (record.has("isOpenTrack")) _isOpenTrack = record["isOpenTrack"].toBool();
    // A record without a friction falls back to defRollF instead of keeping an earlier one. A
    // finite number is clamped, so 3.5 becomes 2.
    savedRolling_.reset();
    if (record.has("rollingFriction")) {
      const Value& f = record["rollingFriction"];
      if (f.isNumber() && std::isfinite(f.toNumber()))
        savedRolling_ = std::clamp(f.toNumber(), 0.0, kMaxRolling);
      else
        physics::Printer::print("LongBoard", "rollingFriction refused");
    }
  }
  MechanicsBase::setData(record);
}

// The listener, the pending hide and the timer link go first, while the body is still there; the
// base teardown comes last.
void LongBoard::destory() {
  if (deskListener_ && _body && _body->world()) removeListeners(deskListener_);
  deskListener_.reset();
  hideReadout();
  tick.reset();
  haveTick = false;
  MechanicsBase::destory();
}

}  // namespace mech
