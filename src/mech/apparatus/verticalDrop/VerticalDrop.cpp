/*
 * Builds a kinematic frame carrying a welded plate, a pivoted hammer and two welded balls, then
 * runs the experiment as a small state machine. Letting go of a raised hammer arms it and puts the
 * collision listener in the world; the strike removes the ball welds, throws one ball and starts
 * the traces; the per-frame update then extends the traces. Whether a ball is held is read from
 * its weld being in the world, not from a flag. Reset restores the starting state, and arming
 * again needs the balls held.
 */
#include "mech/apparatus/verticalDrop/VerticalDrop.h"

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/apparatus/verticalDrop/Bai.h"
#include "mech/apparatus/verticalDrop/Ball.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/AngleJoint.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using phys::Vec2;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::VERTICAL_DRAP;
constexpr Vec2 kPlateAt{-105.5, 0}, kThrownAt{-143, 195}, kFallingAt{-68, 195};
constexpr double kHeadDensity = 10;

phys::World& space() { return MechEngine::getInstance().space(); }

// Brings the joint to the wanted state and does nothing for a null joint or one already there, so
// callers may repeat a request freely.
void setIn(const std::shared_ptr<phys::Constraint>& c, bool on) {
  if (!c) return;
  if (on && !c->world()) space().addConstraint(c);
  if (!on && c->world()) space().removeConstraint(c);
}

}  // namespace

std::shared_ptr<VerticalDrop> VerticalDrop::create() { return std::shared_ptr<VerticalDrop>(new VerticalDrop()); }

VerticalDrop::VerticalDrop() : Box(0, 0, kWidth, kHeight) {
  _dragRect = display::Rectangle{-220, -320, 440, 620};
  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
}

// Before the body exists there is no rotation to undo, so subtracting the item's position is
// enough.
Vec2 VerticalDrop::toLocal(Vec2 world) const {
  return _body ? _body->worldPointToLocal(world) : Vec2{world.x - x(), world.y - y()};
}

void VerticalDrop::init() {
  // Taken before the base class makes the body: a repeated init finds one and must not build the
  // parts and their joints a second time.
  const bool fresh = !_body;
  if (fresh && !bg_) {
    bg_ = getImage(kAtlas, "bg");
    bg_->setPivotX(bg_->width() / 2);
    bg_->setPivotY(bg_->height() / 2);
    bg_->setTouchable(false);
    addChild(bg_);
  }
  Box::init();
  if (!fresh || !_body || _body->shapes().empty()) return;
  // As a sensor the frame's own box does not push away the balls, plate and hammer that stand
  // inside it.
  _body->shapes().front()->setSensorEnabled(true);
  _body->setType(phys::BodyType::Kinematic);
  buildParts();
}

void VerticalDrop::buildParts() {
  baiCb = phys::CbType::create("verticalDropPlate");
  chuiCb = phys::CbType::create("verticalDropHammer");
  auto self = std::static_pointer_cast<VerticalDrop>(shared_from_this());
  std::weak_ptr<VerticalDrop> weak = self;
  auto put = [this](MechanicsBase& part, Vec2 local) {
    const Vec2 at = _body->localPointToWorld(local);
    part.setX(at.x);
    part.setY(at.y);
  };

  // The plate, hung by its top from the frame.
  bai = Bai::create(kAtlas, "bai", -19, -160);
  addBody(bai);
  put(*bai, kPlateAt);
  bai->init();
  const double h = bai->pictureHeight();
  if (auto pb = bai->body()) {
    pb->cbTypes().add(baiCb);
    // The anchor is the top of the picture, not of the body: the body is 160 shorter, so its top
    // lies 80 below the anchor. Both anchors name the same point because the plate's centre is at
    // y 0.
    plateWeld_ = JointUtil::createWeldJoint(pb, _body, {0, -h / 2}, {kPlateAt.x, -h / 2});
  }

  // The hammer, an item of its own, pivoted at its top; it starts where the
  // pivot holds it, so the joint never yanks it into place.
  chui = Bai::create(kAtlas, "chui", -70, 0);
  chui->setAllowSaveData(false);
  const double H = chui->pictureHeight();
  const Vec2 hammerPivot{0, -H / 2 + 40}, framePivot{-12, -13 - H / 2};
  // The picture's height cancels out: (-12, -13 - H/2) less (0, 40 - H/2) puts the hammer's centre
  // at (-12, -53) for any H.
  const Vec2 at = _body->localPointToWorld(framePivot - hammerPivot);
  BodyUtil::addBody(chui, at.x, at.y, false);
  chui->init();
  if (auto hb = chui->body()) {
    hb->setPosition(at);
    // The head is a second shape, 130 wide and 50 high, near the bar's lower end. It takes the
    // bar's filter below so that both shapes collide with the same things.
    auto head = phys::Shape::polygon({{65, 190}, {65, 140}, {-65, 140}, {-65, 190}}, [&] {
      auto m = phys::Material::defaults();
      m.density = kHeadDensity;
      return m;
    }());
    if (head) {
      head->setFilter(hb->shapes().front()->filter());
      hb->addShape(head);
    }
    hb->cbTypes().add(chuiCb);
    // The hammer stays upright until a touch unlocks it in grabHammer.
    hb->setAllowRotation(false);
    pivot_ = JointUtil::createPivotJoint(hb, _body, hammerPivot, framePivot);
    swing_ = phys::AngleJoint::create(hb, _body, -0.1, std::numbers::pi - 0.1, 0.1);
    space().addConstraint(swing_);
  }
  // A plain pointer, because a shared one held by the hammer's own listener would keep the hammer
  // alive. It is used after the check that the hammer still exists.
  display::DisplayObject* hammerView = chui.get();
  chui->addEventListener(display::TouchEvent::TOUCH, [weak, hammerView](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te || !self->chui || !self->chui->body()) return;
    if (auto t = te->getTouch(*hammerView, display::TouchPhase::Began))
      if (self->chui->body()->contains({t->globalX(), t->globalY()})) self->grabHammer();
    if (te->getTouch(*hammerView, display::TouchPhase::Ended)) self->letGoHammer();
  });

  // The balls, held level either side of the plate.
  auto ball = [&](Vec2 local, std::shared_ptr<phys::WeldJoint>& joint) {
    auto b = Ball::create(kAtlas);
    addBody(b);
    put(*b, local);
    b->init();
    if (b->body()) joint = JointUtil::createWeldJoint(_body, b->body(), local, {0, 0});
    return b;
  };
  b1 = ball(kThrownAt, bj1);
  b2 = ball(kFallingAt, bj2);

  for (auto* trace : {&_bSx1, &_bSx2}) {
    *trace = display::Canvas::create();
    (*trace)->setTouchable(false);
    addChild(*trace);
  }

  const std::string label = physics::Locale::getInstance().getProperty("drop_reset");
  // Counts decoded characters, not bytes: two Chinese characters are six bytes in UTF-8 but still
  // count as short.
  const bool spread = platform::ui::utf8::decode(label).size() <= 2;
  resetBtn_ = ControlsViewUtil::simpleButton(
      label, 30, [spread](platform::ui::ButtonParams& p) { p.labelOffsetX = spread ? 10 : 0; },
      [spread](platform::ui::TextFormat& f) { f.setLetterSpacing(spread ? 20 : 0); });
  resetBtn_->setX(250);
  resetBtn_->setY(250);
  addChild(resetBtn_);
  resetBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->reset();
  });

  // Created here but not yet added to the world; letGoHammer adds it when a strike is armed.
  strikeListener_ = phys::InteractionListener::create(phys::CbEvent::Begin, phys::InteractionType::Collision,
                                                      {baiCb}, {chuiCb}, [weak](phys::InteractionCallback&) {
                                                        if (auto self = weak.lock()) self->strike();
                                                      });
}

bool VerticalDrop::held(int ball) const {
  const auto& j = ball == 1 ? bj1 : bj2;
  return j && j->world();
}

void VerticalDrop::setHeld(bool on) {
  setIn(bj1, on);
  setIn(bj2, on);
}

void VerticalDrop::grabHammer() {
  if (chui && chui->body()) chui->body()->setAllowRotation(true);
}

// Raising turns the hammer to negative angles, so -0.5 arms and -0.1 or exactly -0.2 does not.
// Balls already freed must first be put back by reset.
void VerticalDrop::letGoHammer() {
  if (!chui || !chui->body() || !held(1)) return;
  const double r = chui->body()->rotation();
  if (!(r < kArmRotation)) return;
  armed_ = true;
  resetTraces();
  if (!listening_) space().addListener(strikeListener_);
  listening_ = true;
  struck_ = false;
  // Kept now because the hammer has swung back by the time it strikes, and the throw depends on
  // how far it was raised.
  _chuiRotate = r;
}

void VerticalDrop::strike() {
  if (!armed_ || !listening_ || struck_) return;
  struck_ = true;  // the listener leaves the world in the next update, outside the engine's callback
  setHeld(false);
  // Only the horizontal speed is replaced, so the fall stays comparable with the other ball's. A
  // raise of -0.6 rad gives -300 units/s, which is to the left.
  if (auto b = b1->body()) b->setVelocity({_chuiRotate * kThrowPerRadian, b->velocity().y});
  settleHammerAndPlate();
  _draw1 = _draw2 = true;
}

void VerticalDrop::settleHammerAndPlate() {
  if (auto hb = chui ? chui->body() : nullptr) {
    hb->setRotation(0);
    hb->setAngularVel(0);
    hb->setAllowRotation(false);
  }
  if (auto pb = bai ? bai->body() : nullptr) {
    pb->setRotation(0);
    pb->setAngularVel(0);
  }
}

// Starts both paths at the balls' present places, so it must run after the balls have been put
// back. The starting point is not counted in the point totals.
void VerticalDrop::resetTraces() {
  points1_ = points2_ = 0;
  for (auto [trace, ball] : {std::pair{_bSx1, b1}, {_bSx2, b2}}) {
    if (!trace) continue;
    auto& g = trace->graphics();
    g.clear();
    g.lineStyle(2, 0xFFFFFF);
    if (ball && ball->body()) {
      const Vec2 p = toLocal(ball->body()->position());
      g.moveTo(p.x, p.y);
    }
  }
}

void VerticalDrop::reset() {
  if (!_body) return;
  // Back on their holding points before the welds take hold again.
  for (auto [ball, local] : {std::pair{b1, kThrownAt}, {b2, kFallingAt}})
    if (auto b = ball ? ball->body() : nullptr) {
      // The holding point goes through the frame's transform, so the balls return correctly
      // wherever the frame has been dragged.
      b->setPosition(_body->localPointToWorld(local));
      b->setVelocity({0, 0});
      b->setAngularVel(0);
      b->setRotation(_body->rotation());
    }
  setHeld(true);
  settleHammerAndPlate();
  _draw1 = _draw2 = false;
  resetTraces();
  armed_ = false;
  stopListening();
}

// Leaves struck_ as it is; letGoHammer clears it when the next strike is armed. The flag makes
// repeated calls harmless.
void VerticalDrop::stopListening() {
  if (listening_ && strikeListener_) space().removeListener(strikeListener_);
  listening_ = false;
}

void VerticalDrop::update() {
  Box::update();
  if (!_body) return;
  // Comes before the armed check and the tracing. The apparatus stays armed after a strike, since
  // the paths are still to be drawn.
  if (struck_) stopListening();
  if (!armed_) return;
  // A hammer past upright frees the balls even if no contact was reported. Without a strike they
  // get no throw, and the drawing flags stay off.
  if (chui && chui->body() && chui->body()->rotation() > 0) setHeld(false);
  auto trace = [this](const std::shared_ptr<Ball>& ball, bool heldNow, bool& drawing,
                      const std::shared_ptr<display::Canvas>& canvas, int& points) {
    auto b = ball ? ball->body() : nullptr;
    if (!b || heldNow || !drawing) return;
    const Vec2 p = toLocal(b->position());
    canvas->graphics().lineTo(p.x, p.y);
    ++points;
    // With y pointing down, a negative speed means rising. The point is added before the test, so
    // the path includes the first rising position.
    if (b->velocity().y < 0) drawing = false;  // it bounced
  };
  trace(b1, held(1), _draw1, _bSx1, points1_);
  trace(b2, held(2), _draw2, _bSx2, points2_);
}

// The listener and the joints leave the world before the bodies they refer to are removed.
void VerticalDrop::destory() {
  armed_ = false;
  stopListening();
  strikeListener_.reset();
  setIn(plateWeld_, false);
  setIn(pivot_, false);
  setIn(swing_, false);
  setHeld(false);
  if (chui) {
    chui->removeEventListeners(display::TouchEvent::TOUCH);
    // The hammer is a bench item of its own, so removing the frame would not take it along.
    chui->deleteFromFramework("saveNone");
    chui.reset();
  }
  // A part is removed only while it still shares the frame's parent; one already taken off is left
  // alone.
  for (auto part : {std::static_pointer_cast<MechanicsBase>(bai), std::static_pointer_cast<MechanicsBase>(b1),
                    std::static_pointer_cast<MechanicsBase>(b2)})
    if (part && part->parent() && part->parent() == parent()) removeBody(part);
  Box::destory();
}

}  // namespace mech
