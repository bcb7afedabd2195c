/*
 * Builds a plate with six hook bodies welded to it and draws a vertical line below each hook in
 * use. The constructor sets outline and picture; init, once the base has made the body, creates,
 * welds and listens to the hooks; update then draws the lines and slows the plate. Hooks, letters
 * and lines share one index from 0 to 5, so their tables must keep the same order. destory takes
 * away the listeners and hooks before the base cleans up.
 */
#include "mech/apparatus/gravityPlate/IrregularPlasticplate.h"

#include <cmath>

#include "mech/event/DragEvent.h"
#include "mech/event/HockBaseEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/gravityPlate/IPHook.h"
#include "mech/apparatus/gravityPlate/PlasLine.h"
#include "mech/apparatus/gravityPlate/PlumbLine.h"
#include "platform/display/TextField.h"

namespace mech {

using platform::phys::Vec2;

namespace {
constexpr double kPlateWidth = 402, kPlateHeight = 236, kPivotX = 201, kPivotY = 118;
// The letters A to F by hook, their field centres and their look.
constexpr const char* kLetters[6] = {"A", "F", "B", "C", "D", "E"};
constexpr Vec2 kLetterCentres[6] = {{-161, -77}, {75, -100}, {-170, -7}, {-102, 97}, {171, 79}, {175, 15}};
constexpr double kLetterSide = 45, kLetterSize = 35;
constexpr unsigned kLetterColour = 0xFF0000;
// Damping per frame: above kFast px/s, between kSlow and kFast, below.
constexpr double kFast = 50, kSlow = 5, kFastFactor = 0.95, kSlowFactor = 0.99;
}  // namespace

const std::array<Vec2, 6>& IrregularPlasticplate::hookPoints() {
  static const std::array<Vec2, 6> points{Vec2{-145.95, -102}, Vec2{104.5, -101}, Vec2{-179.45, -33},
                                          Vec2{-128.45, 98},   Vec2{156.5, 100},  Vec2{179, 44}};
  return points;
}

std::shared_ptr<IrregularPlasticplate> IrregularPlasticplate::create() {
  return std::shared_ptr<IrregularPlasticplate>(new IrregularPlasticplate());
}

IrregularPlasticplate::IrregularPlasticplate() {
  BuiltInAtlas::ensure(kAtlas, "block0000");
  _material = MaterialUtil::getMaterial(MaterialUtil::WOOD);
  setAllowSlice(false);
  _width = kPlateWidth;
  _height = kPlateHeight;
  points = std::vector<Vec2>{{-200.7, -32.55}, {-139.95, 117}, {171.05, 115},
                             {198.05, 43},     {114.05, -118}, {-154.95, -118}};
  auto block = ImageUtil::pictureOr(kAtlas, "block0000", kPlateWidth, kPlateHeight);
  block->setPivotX(kPivotX);
  block->setPivotY(kPivotY);
  addChild(block);
  auto letters = platform::display::Sprite::create();
  letters->setTouchable(false);
  for (int i = 0; i < 6; ++i) {
    auto t = platform::display::TextField::create(kLetterSide, kLetterSide, kLetters[i]);
    t->setFontName("SYSTEM_FONT");
    t->setFontSize(kLetterSize);
    t->setColor(kLetterColour);
    t->setHAlign("center");
    t->setX(kLetterCentres[i].x - kLetterSide / 2);
    t->setY(kLetterCentres[i].y - kLetterSide / 2);
    t->setTouchable(false);
    letters->addChild(t);
  }
  addChild(letters);
}

std::vector<std::shared_ptr<platform::phys::Body>> IrregularPlasticplate::allBody() const {
  std::vector<std::shared_ptr<platform::phys::Body>> out{_body};
  for (auto& h : _hooks) out.push_back(h->body());
  return out;
}

void IrregularPlasticplate::init() {
  // Hooks are added only in the call that creates the body; a repeated init would otherwise weld
  // six more.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  const double turn = _body->rotation();
  // Hooks are placed and welded with the plate at angle 0, then the old angle is put back. With
  // the body at (400, 300), hook 0 goes to (400 − 145.95, 300 − 102) = (254.05, 198).
  _body->setRotation(0);
  std::weak_ptr<IrregularPlasticplate> self = std::static_pointer_cast<IrregularPlasticplate>(shared_from_this());
  for (std::size_t i = 0; i < 6; ++i) {
    auto h = IPHook::create();
    // The callback holds a weak pointer, as the plate owns the hook and a strong one would keep
    // both alive in a cycle.
    _unbind.push_back(h->addEventListener(HockBaseEvent::UN_BIND_JOINT, [self, i](platform::display::Event&) {
      auto p = self.lock();
      if (!p || i >= p->_hooks.size()) return;
      // Freed at once (the base frees it 500 ms later), so the line stays where it hung.
      p->_hooks[i]->isUseing = false;
      p->update();
    }));
    addBody(h);
    h->init();
    _hooks.push_back(h);
    if (auto hb = h->body()) {
      hb->setPosition(_body->localPointToWorld(hookPoints()[i]));
      JointUtil::createWeldJoint(_body, hb, hookPoints()[i], {0, 0});
    }
  }
  _body->setRotation(turn);
  // The places found at angle 0 no longer fit the turned plate, so each hook is placed anew.
  for (std::size_t i = 0; i < 6; ++i)
    if (auto hb = _hooks[i]->body()) hb->setPosition(_body->localPointToWorld(hookPoints()[i]));
  _dragBegin = addEventListener(DragEvent::BEGIN, [self](platform::display::Event&) {
    if (auto p = self.lock())
      for (auto& h : p->_hooks)
        if (h->isUseing) h->bodyDragBeginHandler();
  });
  // The end goes to every hook, in use or not, so one freed during the drag still hears it.
  _dragEnd = addEventListener(DragEvent::END, [self](platform::display::Event&) {
    if (auto p = self.lock())
      for (auto& h : p->_hooks) h->bodyDragEndHandler();
  });
}

void IrregularPlasticplate::update() {
  MechanicsBase::update();
  if (!_body) return;
  drawLines();
  damp();
}

// A hook's line is made when first needed and kept in _lines; a free hook is skipped, which leaves
// its last line in place on the plate.
void IrregularPlasticplate::drawLines() {
  for (std::size_t i = 0; i < _hooks.size(); ++i) {
    auto hb = _hooks[i]->body();
    if (!_hooks[i]->isUseing || !hb) continue;
    const Vec2 at = hb->position();
    if (!_lines[i]) {
      _lines[i] = PlasLine::create();
      const Vec2 local = _body->worldPointToLocal(at);
      _lines[i]->setX(local.x);
      _lines[i]->setY(local.y);
      addChild(_lines[i]);
    }
    const Vec2 foot = PlumbLine::foot(at, [this](Vec2 p) { return _body->contains(p); });
    const Vec2 end = _body->worldPointToLocal(foot);
    // Line coordinates start at the hook, so the origin is subtracted: with the line at (−145.95,
    // −102), an end at (−100, 50) becomes (45.95, 152).
    _lines[i]->draw({end.x - _lines[i]->x(), end.y - _lines[i]->y()});
  }
}

// The linear speed picks one factor for both motion and spin: 60 px/s drops to 57, 20 to 19.8, and
// at 5 or less nothing changes.
void IrregularPlasticplate::damp() {
  const Vec2 v = _body->velocity();
  const double speed = std::hypot(v.x, v.y);
  const double k = speed > kFast ? kFastFactor : speed > kSlow ? kSlowFactor : 1;
  _body->setVelocity({v.x * k, v.y * k});
  _body->setAngularVel(_body->angularVel() * k);
}

void IrregularPlasticplate::destory() {
  for (std::size_t i = 0; i < _hooks.size() && i < _unbind.size(); ++i)
    _hooks[i]->removeEventListener(HockBaseEvent::UN_BIND_JOINT, _unbind[i]);
  _unbind.clear();
  if (_dragBegin) removeEventListener(DragEvent::BEGIN, _dragBegin);
  if (_dragEnd) removeEventListener(DragEvent::END, _dragEnd);
  _dragBegin = _dragEnd = 0;
  // A hook with no parent, or one under another parent than the plate's, is left alone.
  for (auto& h : _hooks)
    if (h->parent() && h->parent() == parent()) removeBody(h);
  MechanicsBase::destory();
}

}  // namespace mech
