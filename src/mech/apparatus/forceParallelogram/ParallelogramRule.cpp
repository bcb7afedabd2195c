/*
 * Turns the readings of spring scales on a ring into arrows and labels on a board. init() builds
 * the board, band, hook and ring once; each update() then redraws the band, reads the scales into
 * three pull records, and draws the lines and labels from those records. A record changes only
 * when a scale is read, which is why arrows outlast their scales. The drawing layer can move from
 * the board to the bench, so it is aligned again on each update and taken down separately in
 * destory().
 */
#include "mech/apparatus/forceParallelogram/ParallelogramRule.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/base/ISpringScale.h"
#include "mech/joint/JointUtil.h"
#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/forceParallelogram/Ring.h"
#include "mech/apparatus/forceParallelogram/BandEndHook.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/logging/Printer.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;
using R = ParallelogramReading;

namespace {
constexpr std::uint32_t kBandColour = 0xE05D0D, kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0x000000;
// The labels are dark on the light paper so they can be read; F' keeps
// the resultant's blue.
constexpr std::uint32_t kLabelColour = 0x202020;
constexpr double kBandWidth = 7, kArrowWidth = 2, kDashWidth = 1, kFontSize = 20;
constexpr double kHookSide = 20;
constexpr double kLabelW = 120, kLabelH = 30;

// Each segment starts with its own moveTo, so the gaps of a dashed line stay empty.
void strokeAll(display::Graphics& g, const std::vector<R::Segment>& segments) {
  for (auto& s : segments) {
    g.moveTo(s.a.x, s.a.y);
    g.lineTo(s.b.x, s.b.y);
  }
}

std::shared_ptr<display::TextField> label(double w, double h, double pivotX, double pivotY, std::uint32_t colour,
                                          const std::string& text = {}) {
  auto t = display::TextField::create(w, h, text);
  t->setFontName("Verdana");
  t->setFontSize(kFontSize);
  t->setColor(colour);
  t->setPivotX(pivotX);
  t->setPivotY(pivotY);
  t->setTouchable(false);
  return t;
}
}  // namespace

std::shared_ptr<ParallelogramRule> ParallelogramRule::create() {
  return std::shared_ptr<ParallelogramRule>(new ParallelogramRule());
}

ParallelogramRule::ParallelogramRule() {
  _width = _height = kSide;
  setAllowSlice(false);
  setAllowRotation(false);
  auto hookSkin = ImageUtil::getRectImage(kHookSide, kHookSide);
  hookSkin->setAlpha(0);
  _gou = BandEndHook::create(hookSkin);
}

ParallelogramRule::~ParallelogramRule() = default;

std::string ParallelogramRule::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void ParallelogramRule::createShape() {
  MechanicsBase::createShape();
  // Sensor shapes report overlaps without pushing, so the ring, the hook and the scales can move
  // across the sheet.
  if (_body)
    for (auto& s : _body->shapes()) s->setSensorEnabled(true);
}

void ParallelogramRule::init() {
  // Taken before the base init(), which may create the body. A repeated init() then stops below
  // instead of adding a second band, ring and set of labels.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);

  auto paper = ImageUtil::pictureOr(kAtlas, "zhi", kSide, kSide);
  paper->setPivotX(paper->width() / 2);
  paper->setPivotY(paper->height() / 2);
  paper->setTouchable(false);
  addChild(paper);
  _bg = display::Canvas::create();
  _bg->setTouchable(false);
  addChild(_bg);
  _front = display::Sprite::create();
  _front->setTouchable(false);
  _lines = display::Canvas::create();
  _lines->setTouchable(false);
  _front->addChild(_lines);
  auto nail = ImageUtil::pictureOr(kAtlas, "ding", 30, 30);
  nail->setPivotX(nail->width() / 2);
  nail->setPivotY(nail->height() / 2);
  nail->setX(kNail.x);
  nail->setY(kNail.y);
  nail->setTouchable(false);
  addChild(nail);

  const Vec2 at = _body->position();
  addBody(_gou);
  _gou->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  if (auto hb = _gou->body()) {
    hb->setPosition(at + kHookStart);
    _gou->setX(hb->position().x);
    _gou->setY(hb->position().y);
    // The hook starts 20 px below the nail (-380 against -400), exactly the band's shortest
    // length. With stiff off, the 20 to 50 px limits give like a spring, so a strong pull can
    // stretch the band beyond 50 px.
    _spring = JointUtil::createDistanceJoint(_body, hb, at + kNail, hb->position(), kBandMin, kBandMax);
    if (_spring) {
      _spring->stiff = false;
      _spring->frequency = kBandFrequency;
      _spring->damping = kBandDamping;
    }
  }
  if (!_spring) physics::Printer::print("ParallelogramRule", "band not made");

  _ring = Ring::create(3, at + kHookStart);
  addBody(_ring);
  _ring->init();
  // Ring hook 0 holds the band, whatever order the overlaps come in; the
  // board reads hooks 1 and 2 only.
  if (auto h0 = _ring->getHock(0)) _gou->holdNow(h0);

  // The force labels hang by their centres: placeLabels() puts them beyond
  // their arrows' tips and apart from each other.
  for (int i : {0, 1, 2, 4}) {
    // Slots 0, 1, 2 and 4 hold F1, F2, F and F', and slot 3 holds the "O". The accessor txt()
    // counts from 1, so F' is txt(5).
    _txt[i] = label(kLabelW, kLabelH, kLabelW / 2, kLabelH / 2, i == 4 ? kBlue : kLabelColour);
    _txt[i]->setHAlign("center");
    _txt[i]->setVAlign("center");
  }
  // With pivot (0, 20) the 30 × 30 box spans x 0 to 30 and y -20 to 10 around the ring's centre.
  // Its middle is therefore at (15, -5), the offset placeLabels() adds.
  _txt[3] = label(30, 30, 0, 20, kLabelColour, "O");
  _txt[3]->setVisible(false);
  for (auto& t : _txt) _front->addChild(t);
  addChild(_front);
  drawBand();
}

std::vector<std::shared_ptr<phys::Body>> ParallelogramRule::allBody() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  if (_gou && _gou->body()) out.push_back(_gou->body());
  if (_ring)
    for (auto& b : _ring->allBody())
      if (b) out.push_back(b);
  return out;
}

Vec2 ParallelogramRule::toBoard(Vec2 world) const { return _body ? _body->worldPointToLocal(world) : world; }

// Follows the ring hook to the hook joined to it, then to that hook's owner. Both links are weak,
// so a partner or owner that has gone gives null, as does an owner that is no spring scale.
std::shared_ptr<MechanicsBase> ParallelogramRule::scaleOn(const std::shared_ptr<HockBase>& hook) {
  if (!hook) return nullptr;
  auto partner = hook->bind.lock();
  if (!partner) return nullptr;
  auto owner = partner->bindParent.lock();
  return dynamic_cast<ISpringScale*>(owner.get()) ? owner : nullptr;
}

// On failure `into` is left untouched, which keeps the last pull on the board. Both points are in
// board coordinates: a ring at (0, -300) and a scale at (0, 0) reading 2.5 N give a tip at (0,
// -50).
bool ParallelogramRule::read(const std::shared_ptr<HockBase>& hook, Pull& into) {
  auto owner = scaleOn(hook);
  auto* scale = dynamic_cast<ISpringScale*>(owner.get());
  if (!scale || !owner->body() || !_ring || !_ring->body()) return false;
  const Vec2 ring = toBoard(_ring->body()->position()), at = toBoard(owner->body()->position());
  into = R::pull(ring, at, scale->reading());
  return true;
}

void ParallelogramRule::update() {
  MechanicsBase::update();
  if (!_body || !_ring) return;
  drawBand();
  auto h1 = _ring->getHock(1), h2 = _ring->getHock(2);
  // Two occupied hooks select the two-force case, whatever occupies them. If either holder is not
  // a spring scale, nothing is read and the records keep their values.
  const bool both = h1 && h2 && h1->bind.lock() && h2->bind.lock();
  if (both) {
    if (scaleOn(h1) && scaleOn(h2)) {
      read(h1, _data1);
      read(h2, _data2);
      _txt[0]->setText("F1(" + R::magnitude(_data1.f) + "N)");
      _txt[1]->setText("F2(" + R::magnitude(_data2.f) + "N)");
      _txt[3]->setX(_data1.start.x);
      _txt[3]->setY(_data1.start.y);
      _txt[3]->setVisible(true);
    }
  } else {
    // At most one of the two hooks is occupied here, so _data3 is written at most once per update.
    for (auto& h : {h1, h2})
      if (read(h, _data3)) _txt[2]->setText("F(" + R::magnitude(_data3.f) + "N)");
  }
  // The lines come first because drawLines() writes the F' text, and placeLabels() leaves out
  // fields whose text is empty.
  drawLines();
  placeLabels();
  raiseFront();
}

void ParallelogramRule::drawBand() {
  if (!_bg) return;
  auto& g = _bg->graphics();
  g.clear();
  if (!_gou || !_gou->body()) return;
  // The band is drawn to a point 10 px above the hook's origin in the hook's own frame, so the end
  // follows when the hook turns.
  const Vec2 end = toBoard(_gou->body()->localPointToWorld({0, -10}));
  if (!end.finite()) return;
  g.lineStyle(kBandWidth, kBandColour);
  g.moveTo(kNail.x, kNail.y);
  g.lineTo(end.x, end.y);
}

void ParallelogramRule::drawLines() {
  auto& g = _lines->graphics();
  g.clear();
  if (_data1.add) {
    g.lineStyle(kArrowWidth, kRed);
    strokeAll(g, R::arrow(_data1.start, _data1.end));
    g.lineStyle(kDashWidth, kBlack);
    strokeAll(g, R::stroke(kNail, _data1.start, true));
    // Pulls of 3 N along x and 4 N along y from (0, 0) put this corner at (300, 400). It is 500 px
    // from the ring, so the label reads F'(5.00N).
    const Vec2 c = R::resultantTip(_data1, _data2);
    strokeAll(g, R::stroke(_data1.end, c, true));
    g.lineStyle(kArrowWidth, kBlue);
    strokeAll(g, R::arrow(_data1.start, c));
    _txt[4]->setText("F'(" + R::twoDecimals(R::resultant(_data1, _data2)) + "N)");
  }
  if (_data2.add) {
    g.lineStyle(kArrowWidth, kRed);
    strokeAll(g, R::arrow(_data2.start, _data2.end));
    g.lineStyle(kDashWidth, kBlack);
    // The side parallel to F1, drawn from F2's tip. It ends at the same corner as the side drawn
    // from F1's tip.
    strokeAll(g, R::stroke(_data2.end, _data2.end + _data1.u * (_data1.f * R::kLineSpace), true));
  }
  if (_data3.add) {
    g.lineStyle(kArrowWidth, kRed);
    strokeAll(g, R::arrow(_data3.start, _data3.end));
  }
}

void ParallelogramRule::placeLabels() {
  // The arrow's own direction: a pull read below zero points back.
  auto along = [](Vec2 from, Vec2 to, Vec2 fallback) {
    const Vec2 d = to - from;
    const double n = std::hypot(d.x, d.y);
    // A reading of 0 N gives an arrow without length or direction. The pull's unit vector then
    // still moves the label clear of the ring.
    return n > 1e-9 ? d * (1 / n) : fallback;
  };
  std::vector<R::Label> labels;
  std::vector<display::TextField*> fields;
  auto add = [&](display::TextField& t, Vec2 tip, Vec2 dir) {
    if (t.text().empty()) return;
    // labels and fields must grow together, since the computed places are handed back by index.
    labels.push_back({tip, dir, t.width(), t.height(), false});
    fields.push_back(&t);
  };
  if (_data1.add) {
    add(*_txt[0], _data1.end, along(_data1.start, _data1.end, _data1.u));
    const Vec2 c = R::resultantTip(_data1, _data2);
    add(*_txt[4], c, along(_data1.start, c, _data1.u));
  }
  if (_data2.add) add(*_txt[1], _data2.end, along(_data2.start, _data2.end, _data2.u));
  if (_data3.add) add(*_txt[2], _data3.end, along(_data3.start, _data3.end, _data3.u));
  if (_txt[3]->visible()) {
    // "O" stands above and right of the ring's centre, where it is put.
    labels.push_back({{_txt[3]->x() + 15, _txt[3]->y() - 5}, {0, 0}, 30, 30, true});
    // The null entry keeps the indices in step: "O" pushes other labels away but is not moved
    // itself.
    fields.push_back(nullptr);
  }
  const auto at = R::placeLabels(labels);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i]) {
      fields[i]->setX(at[i].x);
      fields[i]->setY(at[i].y);
    }
}

void ParallelogramRule::raiseFront() {
  // Above every apparatus on the bench (a scale pulling the ring lies over
  // the arrow it makes), below the force-analysis overlay, in the board's
  // own frame.
  auto& engine = MechEngine::getInstance();
  // Without an overlay on a bench, or off the stage, the layer stays where it is.
  auto overlay = engine.initialised() && engine.viewSync ? engine.viewSync->overlay() : nullptr;
  auto* bench = overlay ? overlay->parent() : nullptr;
  if (!bench || !stage()) return;
  if (_front->parent() != bench) {
    _front->removeFromParent();
    // Inserting at the overlay's own index puts the layer directly beneath it.
    bench->addChildAt(_front, bench->getChildIndex(overlay.get()));
  }
  // As a child of the bench the layer no longer follows the board, so the board's shift and turn
  // are copied on each update. A quarter turn has a = 0 and b = 1, giving π/2.
  const auto m = getTransformationMatrix(bench);
  _front->setX(m.tx);
  _front->setY(m.ty);
  _front->setRotation(std::atan2(m.b, m.a));
}

void ParallelogramRule::destory() {
  // A layer that was moved to the bench is no longer among the board's children, so it must be
  // removed here or its arrows would stay behind.
  if (_front && _front->parent() && _front->parent() != this) _front->removeFromParent();
  if (_spring)
    if (auto* w = _spring->world()) w->removeConstraint(_spring);
  _spring.reset();
  if (_gou) {
    _gou->unlockJoint0();
    // The hook and the ring are removed only while they share the board's parent. These checks
    // read parent(), so they come before the base destory().
    if (_gou->parent() && _gou->parent() == parent()) removeBody(_gou);
  }
  if (_ring && _ring->parent() && _ring->parent() == parent()) removeBody(_ring);
  if (_lines) _lines->graphics().clear();
  _ring.reset();
  MechanicsBase::destory();
}

}  // namespace mech
