/*
 * Catches rubber band ends that touch the anchor and pins them there. An overlap callback screens
 * the end, then capture moves it, pins it and links its band back to this hook; breakJoint undoes
 * that. The map joints_ is the record of what is held, and an end's isUseing flag, once cleared
 * elsewhere, marks its entry as stale until getNumRubber drops it.
 */
#include "mech/hook/RubberCarHock.h"

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/hook/IRubberBandEnd.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

RubberCarHock::RubberCarHock() : HockBase(0, 0, 20, 25) {
  setAllowSlice(false);
  setAllowSaveData(false);
  isUseing = true;
  setConnectPosition({0, 0});
}

RubberCarHock::~RubberCarHock() = default;

void RubberCarHock::init() {
  HockBase::init();
  if (!_body) return;
  MechanicsBase::addCbType(CallbackTypeStr::QXCAR_RUBBER_HOCK());
  createListener({CallbackTypeStr::QXCAR_RUBBER_HOCK()}, {CallbackTypeStr::NEW_RUBBER_HOCK()});
}

void RubberCarHock::handlerInteraction(phys::InteractionCallback& cb) {
  if (&cb.body1 != _body.get()) return;
  auto end = std::dynamic_pointer_cast<HockBase>(BodyUtil::getView(cb.body2));
  auto* band = dynamic_cast<IRubberBandEnd*>(end.get());
  if (!end || !band || !end->body()) return;
  // An end that is held elsewhere or still being dragged is left where it is.
  if (end->isUseing || end->isDraging()) return;
  if (band->linkOne().get() == this) return;
  capture(end);
}

void RubberCarHock::capture(const std::shared_ptr<HockBase>& end) {
  auto endBody = end->body();
  const phys::Vec2 at = _body->position();
  phys::Vec2 p = endBody->position();
  // With the anchor at y 100, an end at 118 goes to 114, one at 80 goes to 86, and one at 110 or
  // exactly 115 keeps its y.
  if (san) {
    p.x = at.x;
    if (p.y > at.y + kOffLimit)
      p.y = at.y + kKeepOff;
    else if (p.y < at.y - kOffLimit)
      p.y = at.y - kKeepOff;
  } else {
    p = at;
  }
  endBody->setPosition(p);
  end->setX(p.x);
  end->setY(p.y);
  // The end was moved to p first, so both anchors already coincide and the joint starts with no
  // gap to close.
  auto joint = JointUtil::createPivotJoint(_body, endBody, _body->worldPointToLocal(p), {0, 0});
  end->isUseing = true;
  joints_[end] = joint;
  auto self = std::static_pointer_cast<HockBase>(shared_from_this());
  auto* band = dynamic_cast<IRubberBandEnd*>(end.get());
  band->linkHock(self);
  band->setTar(self);
}

void RubberCarHock::breakJoint(const std::shared_ptr<HockBase>& end) {
  auto it = joints_.find(end);
  if (it == joints_.end()) return;
  end->isUseing = false;
  if (auto joint = it->second) {
    joint->active = false;
    if (auto* w = joint->world()) w->removeConstraint(joint);
  }
  if (auto* band = dynamic_cast<IRubberBandEnd*>(end.get())) band->setLinkOne(nullptr);
  // Erased last, since the iterator is still needed above for the joint.
  joints_.erase(it);
}

int RubberCarHock::getNumRubber() {
  // Collected first because breakJoint erases from joints_, which would invalidate the loop's
  // iterator.
  std::vector<std::shared_ptr<HockBase>> loose;
  for (auto& [end, joint] : joints_)
    if (!end->isUseing) loose.push_back(end);
  for (auto& end : loose) breakJoint(end);
  return int(joints_.size());
}

void RubberCarHock::destory() {
  // Walks a copy for the same reason; the copy also keeps each end alive while it is released.
  for (auto& [end, joint] : std::map(joints_)) breakJoint(end);
  HockBase::destory();
}

}  // namespace mech
