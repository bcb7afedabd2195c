/*
 * Simulates a block and tackle: wheel counts and a link type give a rope path, from which the
 * wheels, frames and joints are laid out on a kinematic stand. init makes the pull hook, the
 * counterweight and the load hook, and freshPull then builds the path, pictures and joints, again
 * for new counts. Each update reads the pull hook's position, lifts the lower block to match,
 * redraws the ropes, moves the joint anchors and sets the masses from the load. Positions are in
 * the stand's coordinates, and _bottomY, the height of the lower column, links pictures, ropes and
 * anchors.
 */
#include "mech/apparatus/pulleyBlock/PullComp.h"

#include <algorithm>
#include <cmath>

#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/pulleyBlock/LaHook.h"
#include "mech/apparatus/pulleyBlock/WuHook.h"
#include "mech/hook/SpringHook.h"
#include "physics/logging/Printer.h"
#include "platform/core/Context.h"
#include "platform/display/Canvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using platform::display::DisplayObject;

namespace {

// The lower block's frame stands this far above its column (px).
constexpr double kLowerFrameLift = 72, kFrameHead = 20;
// The nearest a rope end comes to its anchor (px).
constexpr double kEndStop = 30;
// The load hook hangs this far below the lowest lower wheel (px).
constexpr double kLoadHookDrop = 10;
// Hook picture sizes (px), standing in when the atlas lacks them.
constexpr double kHookW = 24, kHookH = 40;
// The pulled strand ends this far below the pull hook's centre (px).
constexpr double kStrandEnd = 14;
// Rope pulled per radian a wheel turns (px).
constexpr double kTurnPerPx = 1.0 / 35;
// Distance texts.
constexpr double kTxtW = 130, kTxtH = 40;
// The popup's largest lower-block weight (g).
constexpr double kMaxBottomWeight = 100;

std::shared_ptr<DisplayObject> picture(const std::string& name, double w, double h) {
  return ImageUtil::pictureOr(PullComp::kAtlas, name, w, h);
}

// With the pivot in the middle, x and y place a wheel's centre and a rotation spins it about its
// axle. The picture must have its size before this is called.
void centre(DisplayObject& d) {
  d.setPivotX(d.width() / 2);
  d.setPivotY(d.height() / 2);
}

}  // namespace

std::shared_ptr<PullComp> PullComp::create() { return std::shared_ptr<PullComp>(new PullComp()); }

PullComp::PullComp() : Box(0, 0, kMountWidth, kMountHeight) {
  setAllowRotation(false);
  setAllowSlice(false);
  // The wheel and frame pictures go into this first child, so however often they are rebuilt they
  // stay beneath the mount, the ropes and the track marks.
  _pullBox = platform::display::Sprite::create();
  addChild(_pullBox);
  _mount = picture("ding", kMountWidth, kMountHeight);
  centre(*_mount);
  addChild(_mount);
  _lineSP = platform::display::Canvas::create();
  _laLineSP = platform::display::Canvas::create();
  _trackSP = platform::display::Canvas::create();
  addChild(_lineSP);
  addChild(_laLineSP);
  addChild(_trackSP);
  for (auto* t : {&txt1, &txt2}) {
    *t = platform::display::TextField::create(kTxtW, kTxtH, "100mm");
    (*t)->setFontName("Verdana");
    (*t)->setFontSize(25);
    (*t)->setColor(0xFFFFFF);
    (*t)->setVisible(false);
    addChild(*t);
  }
}

PullComp::~PullComp() = default;

platform::core::TimerQueue* PullComp::timers() const {
  // Null when the current context holds no timer queue, so each caller tests the result.
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

phys::Vec2 PullComp::local(const std::shared_ptr<phys::Body>& b) const {
  // Gives the body's centre of mass in the stand's coordinates, or the origin while either body is
  // missing.
  if (!b || !_body) return {};
  return _body->worldPointToLocal(b->worldCOM());
}

phys::Vec2 PullComp::wheelCentre(const PullPath::Wheel& w) const {
  // Both columns lie on the stand's centre line. Only the lower one hangs from _bottomY, so a
  // change of _bottomY moves every lower wheel, its rope points and the load hook's anchor at the
  // next call.
  return {0, (w.upper ? PullPath::kColumnTop : _bottomY) + w.y};
}

phys::Vec2 PullComp::sidePoint(const PullPath::Wheel& w, PullPath::Side s) const {
  // The rope is taken to meet a wheel at its leftmost or rightmost point: a wheel of size 50 is
  // touched at x = -25 or x = 25, level with its centre.
  const double r = PullPath::wheelSize(w.type) / 2;
  return wheelCentre(w) + phys::Vec2{s == PullPath::Side::Left ? -r : r, 0};
}

// --- building ---

void PullComp::init() {
  // Noted before the base class makes the body, so that a repeated init does not build the parts
  // and joints a second time.
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  _body->addShape(BodyUtil::createRectShape(-kStandWidth / 2, 0, kStandWidth, kStandHeight));
  // As sensors the stand's shapes report contacts but push nothing, so hooks and loads can move in
  // front of it.
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);

  gou1 = LaHook::create(picture("gou", kHookW, kHookH));
  gou2 = Box::create(0, 0, 5, 5);
  gouWu = WuHook::create(picture("gouwu", kHookW, kHookH));
  for (std::shared_ptr<MechanicsBase> part : {std::static_pointer_cast<MechanicsBase>(gou1),
                                              std::static_pointer_cast<MechanicsBase>(gou2),
                                              std::static_pointer_cast<MechanicsBase>(gouWu)}) {
    // The parts are left out of the saved data because init makes them anew; the block's own
    // record holds the counts and settings they are built from.
    part->setAllowSaveData(false);
    part->setVisible(false);
    addBody(part);
    part->init();
    if (auto b = part->body()) b->setMass(PullPath::kHookMass);
  }
  // The counterweight hangs behind the scene on the other end of the rope: it neither turns nor
  // knocks against other bodies.
  if (auto b = gou2->body()) {
    b->setAllowRotation(false);
    for (auto& s : b->shapes()) s->setSensorEnabled(true);
  }
  // shared_from_this needs a shared_ptr that already owns the block, so this step cannot move into
  // the constructor.
  const auto self = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  gou1->bindParent = self;
  gouWu->bindParent = self;
  // With no earlier path to fall back on, refused counts are replaced by one upper and one lower
  // wheel, and the build is run again.
  if (!freshPull()) {
    topNum = bottomNum = 1;
    freshPull();
  }
  // The parts start where the rope holds them: the pull hook a little out
  // of the exit point, the counterweight down the stand, the load hook
  // under the lower block.
  if (_laP) {
    // In a compound block the two rope lengths then add up to kAllLen: 60 px from the exit point
    // to the pull hook and kAllLen - 60 from the stand's top to the counterweight. The rope starts
    // taut, with no jerk from the joint.
    const double out = 60;
    const phys::Vec2 dir{0, _path->pullsUp() ? -1.0 : 1.0};
    gou1->body()->setPosition(_body->localPointToWorld(*_laP + dir * out));
    gou2->body()->setPosition(_body->localPointToWorld({0, PullPath::kAllLen - out}));
  }
  if (_path && _path->dan != PullPath::Dan::FixedOnly) {
    // The same spot as the weld in freshJoin asks for, kLoadHookDrop below the wheel's rim, so the
    // weld has nothing to correct at the first step.
    const auto last = PullPath::column(bottomNum, false).back();
    gouWu->body()->setPosition(_body->localPointToWorld(
        wheelCentre(last) + phys::Vec2{0, PullPath::wheelSize(last.type) / 2 + kLoadHookDrop}));
  } else if (gou2->body()) {
    gouWu->body()->setPosition(gou2->body()->position() + phys::Vec2{0, kLoadHookDrop});
  }
  // The parts stand where their bodies were put: the block has no layout
  // string, and a layout pass over none only logged its failure.
}

bool PullComp::freshPull() {
  // Builds into a local first: a refused pair of counts leaves the current path, pictures and
  // joints untouched, and the caller learns of it from the false result.
  auto p = PullPath::build(topNum, bottomNum, linkType);
  if (!p) {
    physics::Printer::print("PullComp", "refused wheel counts", std::to_string(topNum),
                            std::to_string(bottomNum));
    // The public counts go back to the built ones, because update and getData read them and they
    // must agree with the path and pictures in use.
    if (_path) {
      // The block keeps the wheels it has.
      topNum = _builtTop;
      bottomNum = _builtBottom;
    }
    return false;
  }
  _path = std::move(p);
  _builtTop = topNum;
  _builtBottom = bottomNum;
  // Turning factors: each wheel by its last place from the pull end.
  _topXi.assign(topNum, 0);
  // Both lists start at 0, so a wheel the loop does not reach stays still.
  _bottomXi.assign(bottomNum, 0);
  const auto& path = _path->path;
  // In a compound block the first entry is only where the rope is tied, so it gets no turning
  // factor unless the path comes back to that wheel.
  const std::size_t from = _path->dan == PullPath::Dan::Compound ? 1 : 0;
  for (std::size_t i = from; i < path.size(); ++i) {
    // The last wheel gets 1 and each one further from the hand 0.9 of the one before. For a
    // compound path of four entries, entries 3, 2 and 1 get 1, 0.9 and 0.81. A wheel met twice
    // keeps the later, larger factor, since the later pass overwrites the earlier.
    const double xi = std::pow(0.9, static_cast<double>(path.size() - 1 - i));
    (path[i].upper ? _topXi : _bottomXi)[path[i].index] = xi;
  }
  // Must be set before sidePoint is called: the exit may be on a lower wheel, whose place depends
  // on _bottomY. The joints and the rope below depend in turn on _laP.
  _bottomY = _path->restY;
  _laP = sidePoint(path.back(), _path->exitSide);
  // The exit point at rest is kept apart because _laP can move with the lower block, while the
  // pull has to be measured from a fixed point.
  _restLaP = _laP;
  buildPictures();
  placePictures();
  freshJoin();
  drawRope();
  // An open track is closed and opened again after a delay, which drops its old start marks. The
  // new ones are taken once the parts have been put in their places.
  if (_track) {
    setIsOpenTrack(false);
    if (auto* t = timers()) {
      // The timer holds only a weak pointer, so a pending reopening does not keep a removed block
      // alive.
      std::weak_ptr<PullComp> weak = std::static_pointer_cast<PullComp>(shared_from_this());
      _rearm = t->setTimeout(
          kTrackRearmMs,
          [weak] {
            if (auto self = weak.lock()) {
              self->_rearm = 0;
              self->setIsOpenTrack(true);
            }
          },
          weak);
    } else {
      setIsOpenTrack(true);
    }
  }
  return true;
}

void PullComp::buildPictures() {
  // Everything is thrown away and made again, because the number and types of the wheels may both
  // have changed. The pictures get their places afterwards, in placePictures.
  _pullBox->removeChildren();
  _topPics.clear();
  _bottomPics.clear();
  _topFrame = _bottomFrame = nullptr;
  auto wheels = [&](int count, bool upper, std::vector<std::shared_ptr<DisplayObject>>& out) {
    for (const auto& w : PullPath::column(count, upper)) {
      const double size = PullPath::wheelSize(w.type);
      auto pic = picture("xin" + std::to_string(w.type), size, size);
      centre(*pic);
      _pullBox->addChild(pic);
      out.push_back(pic);
    }
  };
  // A lower frame's picture starts kFrameHead above its top line, for its tie ring.
  auto frame = [&](const std::string& name, int count, double h, double head) {
    // No wheels in a column means no frame, and placePictures tests for that.
    if (count < 1) return std::shared_ptr<DisplayObject>();
    auto pic = picture(name + std::to_string(count), 70, h);
    pic->setPivotX(pic->width() / 2);
    pic->setPivotY(head);
    _pullBox->addChild(pic);
    return pic;
  };
  wheels(topNum, true, _topPics);
  wheels(bottomNum, false, _bottomPics);
  // The frames lie over their wheels.
  _topFrame = frame("shang", topNum, PullPath::kColumnTop + PullPath::upperHeight(topNum) + 60, 0);
  _bottomFrame = frame("xia", bottomNum, 260, kFrameHead);
}

void PullComp::placePictures() {
  auto place = [&](int count, bool upper, std::vector<std::shared_ptr<DisplayObject>>& pics) {
    const auto col = PullPath::column(count, upper);
    // Bounded by both lists, so a column and its pictures of different length cannot run past the
    // end.
    for (std::size_t i = 0; i < col.size() && i < pics.size(); ++i) {
      const auto c = wheelCentre(col[i]);
      pics[i]->setX(c.x);
      pics[i]->setY(c.y);
    }
  };
  place(topNum, true, _topPics);
  place(bottomNum, false, _bottomPics);
  if (_topFrame) _topFrame->setY(0);
  // The pivot lies kFrameHead down the picture, so y places the frame's top line. With _bottomY at
  // 400 that line is at 328 and the picture begins at 308.
  if (_bottomFrame) _bottomFrame->setY(_bottomY - kLowerFrameLift);
}

void PullComp::freshJoin() {
  if (!_body || !_path || !_laP || !gou1 || !gou2 || !gouWu) return;
  // The old joints leave the world before they are dropped; otherwise the world would go on
  // solving them beside the new ones.
  if (_pj)
    if (auto* w = _pj->world()) w->removeConstraint(_pj);
  if (_wj)
    if (auto* w = _wj->world()) w->removeConstraint(_wj);
  _pj.reset();
  _wj.reset();
  const auto& first = _path->path.front();
  // a1 is the anchor of the pull hook's rope end and a3 that of the counterweight's. The defaults
  // serve the compound block, whose counterweight hangs from the middle of the stand's top.
  phys::Vec2 a1 = *_laP, a3{0, 0};
  if (_path->dan == PullPath::Dan::FixedOnly) {
    a1 = sidePoint(first, PullPath::Side::Left);
    a3 = sidePoint(first, PullPath::Side::Right);
  } else if (_path->dan == PullPath::Dan::MovableOnly) {
    a1 = sidePoint(first, PullPath::Side::Right);
    a3 = {-PullPath::wheelSize(first.type) / 2, 0};
  }
  // The stand is both the first and the third body, so the joint limits the sum of the distances
  // a1 to pull hook and a3 to counterweight to kAllLen, at a ratio of 1.
  _pj = phys::PulleyJoint::create({_body, gou1->body(), _body, gou2->body()}, {a1, {0, 0}, a3, {0, 0}}, 0,
                                  PullPath::kAllLen, 1);
  _pj->stiff = true;
  _pj->frequency = 10;
  _pj->damping = 0;
  _pj->setIgnore(true);
  world().addConstraint(_pj);
  // Both rope ends stop short of their anchors, as real ones stop at their
  // wheels: with the rope's direction there undefined, an end drawn into
  // its anchor would otherwise pass through it and fling the hooks.
  for (auto* stop : {&_stop, &_stop1})
    if (*stop)
      if (auto* w = (*stop)->world()) w->removeConstraint(*stop);
  // The stops share the rope's anchors a1 and a3. Where an anchor moves, update has to move it in
  // the stop as well as in the rope.
  _stop = phys::DistanceJoint::create(_body, gou2->body(), a3, {0, 0}, kEndStop, PullPath::kAllLen);
  _stop1 = phys::DistanceJoint::create(_body, gou1->body(), a1, {0, 0}, kEndStop, PullPath::kAllLen);
  for (auto* stop : {&_stop, &_stop1}) {
    (*stop)->setIgnore(true);
    world().addConstraint(*stop);
  }
  if (_path->dan == PullPath::Dan::FixedOnly) {
    // Without lower wheels the load hangs directly on the far end of the rope, so its hook is
    // welded to the counterweight instead of the stand.
    _wj = phys::WeldJoint::create(gou2->body(), gouWu->body(), {0, 0}, {0, -kLoadHookDrop});
  } else {
    const auto last = PullPath::column(bottomNum, false).back();
    _wj = phys::WeldJoint::create(_body, gouWu->body(),
                                  wheelCentre(last) + phys::Vec2{0, PullPath::wheelSize(last.type) / 2},
                                  {0, -kLoadHookDrop});
  }
  _wj->setIgnore(true);
  world().addConstraint(_wj);
}

// --- every frame ---

void PullComp::update() {
  Box::update();
  if (!_body || !_path || !gou1 || !gou1->body()) return;
  // Read once, so the strand, the lift and the wheel turning of this frame all use the same hook
  // position.
  const auto hook = local(gou1->body());
  // 2. The pulled strand.
  auto& la = _laLineSP->graphics();
  la.clear();
  if (_laP && _path->dan == PullPath::Dan::Compound) {
    la.lineStyle(kRopeWidth, LINE_COLOR);
    la.moveTo(_laP->x, _laP->y);
    la.lineTo(hook.x, hook.y + kStrandEnd);
  }
  // 3. The lower block rises 1/n of the hand's travel along the strand.
  if (_restLaP && _path->dan != PullPath::Dan::FixedOnly) {
    // Measured from the exit point at rest. Measured from the moving _laP, the lift would change
    // the very length it is computed from.
    const double pulled = std::hypot(hook.x - _restLaP->x, hook.y - _restLaP->y);
    _bottomY = _path->lowerY(pulled);
    placePictures();
  }
  // 4, 5. The rope from the moved wheels; an exit on a lower wheel moves with it.
  if (_path->pullsUp() && _pj) {
    // Needs the _bottomY set just above. The anchors are changed inside the existing joints, which
    // spares a rebuild of the joints in every frame.
    _laP = sidePoint(_path->path.back(), _path->exitSide);
    _pj->anchors[0] = *_laP;
    if (_stop1) _stop1->anchor1 = *_laP;
  }
  drawRope();
  // 6. The load hook follows the lowest lower wheel.
  if (_wj && _path->dan != PullPath::Dan::FixedOnly) {
    const auto last = PullPath::column(bottomNum, false).back();
    // This is how the load is lifted: the hook is welded to the stand, and the weld's anchor
    // climbs with the lowest wheel.
    _wj->anchor1 = wheelCentre(last) + phys::Vec2{0, PullPath::wheelSize(last.type) / 2};
  }
  // 7. Counterweight and the theoretical force.
  watchScale();
  freshWeights();
  // 8. The wheels turn with the rope pulled.
  if (_laP) {
    // The change in strand length since the last frame turns the wheels. 35 px more turn the wheel
    // at the pull end by -1 rad and the one before it by -0.9 rad; paying the rope back turns them
    // the other way.
    const double d = std::hypot(hook.x - _laP->x, hook.y - _laP->y);
    const double delta = d - _oriDis;
    _oriDis = d;
    for (std::size_t i = 0; i < _topPics.size() && i < _topXi.size(); ++i)
      _topPics[i]->setRotation(_topPics[i]->rotation() - delta * kTurnPerPx * _topXi[i]);
    for (std::size_t i = 0; i < _bottomPics.size() && i < _bottomXi.size(); ++i)
      _bottomPics[i]->setRotation(_bottomPics[i]->rotation() - delta * kTurnPerPx * _bottomXi[i]);
  }
  // 9. The distance track.
  if (_track) freshTrack();
}

double PullComp::wheelRotation(bool upper, int index) const {
  const auto& pics = upper ? _topPics : _bottomPics;
  // An index without a picture gives 0.
  return index >= 0 && index < static_cast<int>(pics.size()) ? pics[index]->rotation() : 0;
}

void PullComp::drawRope() {
  auto& g = _lineSP->graphics();
  g.clear();
  if (!_path || !_body) return;
  g.lineStyle(kRopeWidth, LINE_COLOR);
  const auto& path = _path->path;
  auto line = [&](phys::Vec2 a, phys::Vec2 b) {
    g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
  };
  const auto first = path.front();
  const double r0 = PullPath::wheelSize(first.type) / 2;
  if (_path->dan == PullPath::Dan::FixedOnly) {
    // Here the rope drawing includes the hand's strand, which update draws separately only for a
    // compound block.
    if (gou1->body()) line(local(gou1->body()), sidePoint(first, PullPath::Side::Left));
    if (gou2->body()) line(local(gou2->body()), sidePoint(first, PullPath::Side::Right));
    return;
  }
  if (_path->dan == PullPath::Dan::MovableOnly) {
    if (gou1->body()) line(local(gou1->body()), sidePoint(first, PullPath::Side::Right));
    // The fixed end sits straight above the wheel's left side, at the same point as a3 in
    // freshJoin, so this strand is vertical.
    line({-r0 * 2 / 2, 0}, sidePoint(first, PullPath::Side::Left));
    return;
  }
  // The fixed end, then each wheel's exit to the next wheel's entry.
  phys::Vec2 from = wheelCentre(first) + phys::Vec2{0, first.upper ? r0 + PullPath::kTieBelow
                                                                   : -r0 - PullPath::kTieAbove};
  auto side = _path->firstSide;
  // Each wheel is entered on one side and left on the other. With firstSide Right and three
  // entries, the rope runs from the tie to the right of entry 1, then from its left to the left of
  // entry 2. The strand from there to the hand is not drawn here.
  for (std::size_t i = 1; i < path.size(); ++i) {
    line(from, sidePoint(path[i], side));
    side = side == PullPath::Side::Left ? PullPath::Side::Right : PullPath::Side::Left;
    from = sidePoint(path[i], side);
  }
}

double PullComp::loadMass() const {
  if (!gouWu || !gouWu->body() || !_body) return bottomWeight;
  // The search for linked bodies starts at the load hook and must not cross the stand or the
  // counterweight, or their masses would count as load.
  std::vector<std::shared_ptr<phys::Body>> skip{_body};
  if (gou2 && gou2->body()) skip.push_back(gou2->body());
  double m = 0;
  for (auto& b : BodyUtil::findLinkBodys(gouWu->body(), true, skip))
    if (b != gouWu->body()) m += b->mass();
  return m + bottomWeight;
}

void PullComp::watchScale() {
  auto partner = gou1 ? gou1->bind.lock() : nullptr;
  auto known = _scale.lock();
  // The scale is remembered between frames, because after unhooking there is no partner left
  // through which to reach it. It is held weakly, so the block does not keep it alive.
  if (known && !(partner && std::dynamic_pointer_cast<SpringHook>(partner))) {
    // Unhooked: the scale reads by itself again.
    known->setNearForce(-1);
    _scale.reset();
    if (_path && _path->dan != PullPath::Dan::Compound && gouWu->body() && gou2->body()) {
      gouWu->body()->setMass(0.5);
      gou2->body()->setMass(PullPath::kHookMass - 0.5);
    }
    return;
  }
  if (!known && partner && std::dynamic_pointer_cast<SpringHook>(partner))
    _scale = std::dynamic_pointer_cast<ISpringScale>(partner->bindParent.lock());
}

void PullComp::freshWeights() {
  auto b1 = gou1->body(), b2 = gou2->body();
  if (!b1 || !b2 || !_path) return;
  // Damping per call, stronger sideways: after ten frames about 35% of the x speed and 60% of the
  // y speed remain, so the hooks settle instead of swinging on.
  for (auto& b : {b1, b2}) {
    const auto v = b->velocity();
    b->setVelocity({v.x * 0.9, v.y * 0.95});
  }
  const auto w = _path->weights(loadMass());
  // The lower bound keeps the counterweight's mass positive even when the load calls for none.
  b2->setMass(std::max(0.1, w.counterweight));
  // A load hook mass of zero or less means that the hook keeps the mass it has; a negative
  // theoretical force likewise leaves the scale's reading alone.
  if (w.loadHookMass > 0 && gouWu->body()) gouWu->body()->setMass(w.loadHookMass);
  if (auto s = _scale.lock(); s && w.theoretical >= 0)
    s->setNearForce(PullPath::newtons(w.theoretical, world().gravity().y));
}

// --- distance track ---

void PullComp::setIsOpenTrack(bool on) {
  if (!on) {
    // A pending reopening is cancelled too, or the track would come back after it had been
    // switched off.
    if (_rearm)
      if (auto* t = timers()) t->cancel(_rearm);
    _rearm = 0;
    clearTrack();
  }
  _track = on;
  txt1->setVisible(on);
  txt2->setVisible(on);
}

void PullComp::clearTrack() {
  // The next freshTrack then takes the current hook positions as its new starts.
  _trackStarted = false;
  _trackSP->graphics().clear();
}

void PullComp::freshTrack() {
  if (!_path || _path->path.empty() || !gou1->body() || !gouWu->body()) return;
  const bool up = _path->pullsUp();
  // The x is pinned to one side, so a sideways swing of the hook adds nothing to the distance. The
  // two tracks take opposite sides, and their dashes meet at the centre line without overlapping.
  const phys::Vec2 p{up ? kTrackHalf : -kTrackHalf, local(gou1->body()).y};
  phys::Vec2 q = local(gouWu->body());
  q.x = up ? -kTrackHalf : kTrackHalf;
  // The first frame only sets the starts, so both distances begin at 0.
  if (!_trackStarted) {
    _trackStarted = true;
    _start1 = p;
    _start2 = q;
  }
  // Both starts stay on the bench, so the red travel is the hand's.
  const phys::Vec2 start1 = _start1;
  auto& g = _trackSP->graphics();
  g.clear();
  auto mark = [&](phys::Vec2 a, phys::Vec2 b, std::uint32_t colour, platform::display::TextField& txt) {
    // Sorted by height, so the line and its gap come out right whether the hook has moved up or
    // down.
    const phys::Vec2 top = a.y < b.y ? a : b, bottom = a.y < b.y ? b : a;
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    const phys::Vec2 c = (a + b) * 0.5;
    for (auto pt : {top, bottom})
      ImageUtil::drawDashed_ShapeEx(*_trackSP, {pt.x - kTrackHalf, pt.y}, {pt.x + kTrackHalf, pt.y}, colour, 2, 5,
                                    5);
    // The line leaves a gap of kTxtH for the text. From y 300 to 420 it is drawn from 300 to 340
    // and from 380 to 420, with the text centred on 360; under 40 px there is no room for it.
    if (d >= kTxtH) {
      g.lineStyle(2, 0xFFFFFF);
      g.moveTo(top.x, top.y);
      g.lineTo(c.x, c.y - kTxtH / 2);
      g.moveTo(c.x, c.y + kTxtH / 2);
      g.lineTo(bottom.x, bottom.y);
    }
    txt.setX(c.x - kTxtW / 2);
    txt.setY(c.y - kTxtH / 2);
    txt.setText(PullPath::distanceText(d));
  };
  mark(start1, p, 0xFF0000, *txt1);
  mark(_start2, q, 0x00FF00, *txt2);
}

// --- records and end ---

void PullComp::destory() {
  // The scale outlives the block, so it gets its own reading back first. The timer and the joints
  // go next, while the bodies they refer to still exist, and the parts after them.
  if (auto s = _scale.lock()) s->setNearForce(-1);
  _scale.reset();
  if (_rearm)
    if (auto* t = timers()) t->cancel(_rearm);
  _rearm = 0;
  if (_pj)
    if (auto* w = _pj->world()) w->removeConstraint(_pj);
  if (_wj)
    if (auto* w = _wj->world()) w->removeConstraint(_wj);
  for (auto* stop : {&_stop, &_stop1}) {
    if (*stop)
      if (auto* w = (*stop)->world()) w->removeConstraint(*stop);
    stop->reset();
  }
  _pj.reset();
  _wj.reset();
  for (std::shared_ptr<MechanicsBase> part : {std::static_pointer_cast<MechanicsBase>(gou1),
                                              std::static_pointer_cast<MechanicsBase>(gou2),
                                              std::static_pointer_cast<MechanicsBase>(gouWu)}) {
    // The parts are null until init has run.
    if (!part) continue;
    // A part is taken off the display only when it lies beside the block under the same parent;
    // one that has been moved elsewhere is left to its holder.
    if (part->parent() && part->parent() == parent()) part->removeFromParent();
    part->destory();
  }
  Box::destory();
}

PullComp::Value PullComp::getData() {
  Value r = Box::getData();
  r["topNum"] = topNum;
  r["bottomNum"] = bottomNum;
  r["linkType"] = linkType;
  r["bottomWeight"] = bottomWeight;
  // Kept so that an undo leaves the track as the user set it.
  r["isOpenTrack"] = _track;
  return r;
}

void PullComp::setData(const Value& record) {
  if (record.isObject()) {
    auto count = [&](const char* key, int def) {
      // Values are rounded to the nearest whole number, so 2.6 counts as 3, and one that is not
      // finite gives the default.
      const double v = record[key].toNumber();
      return std::isfinite(v) ? static_cast<int>(std::lround(v)) : def;
    };
    // Checked as a pair, because allowed judges the two counts together; if they are refused, both
    // become 1.
    int t = count("topNum", 1), b = count("bottomNum", 1);
    if (!PullPath::allowed(t, b)) {
      physics::Printer::print("PullComp", "record with wheel counts the block cannot build", std::to_string(t),
                              std::to_string(b));
      t = b = 1;
    }
    topNum = t;
    bottomNum = b;
    linkType = count("linkType", 0) == 1 ? 1 : 0;
    const double w = record["bottomWeight"].toNumber();
    // Held between 0 and kMaxBottomWeight: 150 becomes 100, -5 becomes 0, and a value that is not
    // finite counts as 0.
    bottomWeight = std::isfinite(w) ? std::clamp(w, 0.0, kMaxBottomWeight) : 0;
  }
  Box::setData(record);
  // Works before init as well, since it touches only display parts made in the constructor;
  // freshPull then closes the track and opens it again. A record without this key leaves the track
  // as it is.
  if (record.isObject() && record["isOpenTrack"].isBool()) setIsOpenTrack(record["isOpenTrack"].toBool());
}

}  // namespace mech
