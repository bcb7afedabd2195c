/*
 * Builds the unit's body, mirrors and pen in init, then keeps them at the desk named by `tar`
 * frame by frame. Press and release share one path: yafunc or taifunc calls turnTo, whose tween
 * calls setTurn for each mirror. At most one tween runs at a time, held in `turning_`; it is
 * stopped before a new one starts and when the unit is taken down.
 */
#include "mech/apparatus/smallDeformation/SmallDeformationBody.h"

#include "mech/base/IRayPen.h"
#include "mech/joint/JointUtil.h"
#include "mech/body/Box.h"
#include "mech/apparatus/smallDeformation/SmallDeformationReading.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"

namespace mech::smallDeformation {

namespace display = platform::display;
namespace phys = platform::phys;
using Layout = SmallDeformationReading;

std::shared_ptr<SmallDeformationBody> SmallDeformationBody::create() {
  return std::shared_ptr<SmallDeformationBody>(new SmallDeformationBody());
}

SmallDeformationBody::SmallDeformationBody() {
  setHasSkin(false);
  setAllowSaveData(false);
  setAllowDrag(false);
  setAllowSlice(false);
  setAllowRotation(false);
  canFanshe = true;
}

SmallDeformationBody::~SmallDeformationBody() { stopTurn(); }

void SmallDeformationBody::defineBody() { _bodyType = phys::BodyType::Kinematic; }

void SmallDeformationBody::init() {
  // Only the call that creates the body goes on to build the parts; a repeated init would
  // otherwise weld on a second pair of mirrors.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  // Walks a copy of the list, since removing shapes while walking the body's own list would upset
  // the loop.
  for (auto& s : std::vector<std::shared_ptr<phys::Shape>>(_body->shapes())) _body->removeShape(s);
  const phys::Vec2 at = _body->position();
  const phys::Vec2 places[2] = {Layout::kMirror1At, Layout::kMirror2At};
  for (int k = 0; k < 2; ++k) {
    auto m = Box::create(0, 0, Layout::kMirrorW, Layout::kMirrorH);
    m->setHasSkin(false);
    m->setAllowDrag(false);
    m->setAllowMove(false);
    m->setAllowSlice(false);
    m->setAllowForceAnalysis(false);
    m->setAllowSaveData(false);
    m->canFanshe = true;
    addBody(m);
    m->setX(at.x + places[k].x);
    m->setY(at.y + places[k].y);
    m->init();
    if (auto mb = m->body()) {
      mb->setAllowRotation(false);
      // Joins the mirror's own centre to its place on the unit, so mirror 2 hangs at (850, 165)
      // from the body's origin.
      welds_[k] = JointUtil::createWeldJoint(_body, mb, places[k], {0, 0});
    }
    mirrors_[k] = m;
  }
  pen_ = IRayPen::make();
  if (!pen_) return;
  pen_->setAllowDrag(false);
  pen_->setAllowSlice(false);
  pen_->setAllowSaveData(false);
  addBody(pen_);
  pen_->setX(at.x + Layout::kPenAt.x);
  pen_->setY(at.y + Layout::kPenAt.y);
  pen_->setRotation(Layout::kPenTurn);
  pen_->init();
}

void SmallDeformationBody::update() {
  MechanicsBase::update();
  auto desk = tar.lock();
  auto* shell = desk ? desk->parent() : nullptr;
  // With the desk gone or standing in no shell, the unit stays where it last stood.
  if (!shell || !_body) return;
  const phys::Vec2 at{shell->x() + desk->x(), shell->y() + desk->y()};
  _body->setPosition(at);
  if (pen_ && pen_->body()) {
    // The pen has no weld to carry it, so its body and its view are both moved here.
    const phys::Vec2 p = at + Layout::kPenAt;
    pen_->body()->setPosition(p);
    pen_->setX(p.x);
    pen_->setY(p.y);
  }
}

double SmallDeformationBody::turn(int k) const {
  auto& m = mirrors_[k];
  return m && m->body() ? m->body()->rotation() : 0;
}

void SmallDeformationBody::setTurn(int k, double turn) {
  auto& m = mirrors_[k];
  if (!m || !m->body()) return;
  m->body()->setRotation(turn);
  // The turn is set outright, so any spin left over must not carry the mirror further in the next
  // step.
  m->body()->setAngularVel(0);
  // The weld holds the turn it is given rather than pulling it back.
  if (welds_[k]) welds_[k]->phase = turn - (_body ? _body->rotation() : 0);
}

void SmallDeformationBody::stopTurn() {
  if (turning_) display::Juggler::instance().remove(turning_.get());
  turning_.reset();
}

void SmallDeformationBody::turnTo(double turn1, double turn2) {
  stopTurn();
  // The tween's callbacks hold the unit weakly: the unit owns the tween, and a strong reference
  // back would keep both alive for good.
  std::weak_ptr<SmallDeformationBody> weak = std::static_pointer_cast<SmallDeformationBody>(shared_from_this());
  auto setter = [weak](int k) {
    return [weak, k](double v) {
      if (auto self = weak.lock()) self->setTurn(k, v);
    };
  };
  auto getter = [weak](int k) {
    return [weak, k] {
      auto self = weak.lock();
      return self ? self->turn(k) : 0.0;
    };
  };
  turning_ = display::Tween::forOwner(weak, kTurnSeconds);
  // The getters report the turns the mirrors have now, so a release at 0.003 rad runs back from
  // 0.003 and not from the full 0.005.
  turning_->animate(getter(0), setter(0), turn1).animate(getter(1), setter(1), turn2);
  display::Juggler::instance().add(turning_);
}

void SmallDeformationBody::yafunc() { turnTo(Layout::kPressTurn, -Layout::kPressTurn); }

void SmallDeformationBody::taifunc() { turnTo(0, 0); }

void SmallDeformationBody::destory() {
  stopTurn();
  auto* shell = parent();
  // A part that now has another parent is left where it is.
  for (const std::shared_ptr<display::DisplayObject>& part :
       {std::static_pointer_cast<display::DisplayObject>(pen_), std::static_pointer_cast<display::DisplayObject>(mirrors_[0]),
        std::static_pointer_cast<display::DisplayObject>(mirrors_[1])})
    if (part && shell && part->parent() == shell) part->removeFromParent();
  welds_ = {};
  MechanicsBase::destory();
}

}  // namespace mech::smallDeformation
