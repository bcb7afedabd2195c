/*
 * Keeps a hidden marker on a rope pin and decides when moving it must bind the joint anew. The
 * view's own drag events set a flag, which onBodyState reads to tell a marker dragged by itself
 * from one that moved otherwise. On a restore, the end bodies get their collision filter back
 * before the joint is made.
 */
#include "mech/joint/RopeJointView.h"

#include "mech/MechEngine.h"
#include "mech/event/BodyEvent.h"
#include "mech/event/DragEvent.h"
#include "mech/joint/Collision.h"
#include "mech/joint/JointViewArt.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

std::shared_ptr<RopeJointView> RopeJointView::create() {
  return std::shared_ptr<RopeJointView>(new RopeJointView());
}

RopeJointView::RopeJointView() {
  JointViewArt::addCentred(*this, JointViewArt::BEARING, 20);
  _radius = 10;
  setVisible(false);
}

void RopeJointView::init() {
  JointView::init();
  // A repeated init must not add the two listeners again.
  if (listening_) return;
  listening_ = true;
  // Weak, because the listeners sit on the view itself and a strong pointer would keep it alive
  // for good.
  std::weak_ptr<RopeJointView> self = std::static_pointer_cast<RopeJointView>(shared_from_this());
  addEventListener(DragEvent::BEGIN, [self](platform::display::Event&) {
    if (auto v = self.lock()) v->movedAlone_ = true;
  });
  addEventListener(DragEvent::END, [self](platform::display::Event&) {
    if (auto v = self.lock()) v->movedAlone_ = false;
  });
}

std::string RopeJointView::restoreCommand() const { return MechStr::CREATE_ROPE_JOINT_COMMAND; }

void RopeJointView::beforeRestore(CreateJointVO& vo) {
  auto& engine = MechEngine::getInstance();
  for (const auto& b : {vo.jp->body1, vo.jp->body2}) {
    // The world's static body is shared by the whole bench, so its shapes keep their filter.
    if (!b || (engine.initialised() && b == engine.space().staticBody())) continue;
    auto view = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*b));
    if (view && view->className() == "RopeNode") continue;
    for (auto& s : b->shapes()) s->setFilter(Collision::getRopeConnectFilter());
  }
}

void RopeJointView::onBodyState(int state) {
  // The state is a set of bits; changes without ALLOW_MOVE are ignored.
  if (!(state & BodyEvent::ALLOW_MOVE)) return;
  if (movedAlone_) return rebindUnderView();
  // Two ordinary end bodies leave the binding as it is.
  auto ends = jointEnds();
  auto& engine = MechEngine::getInstance();
  if (ends && engine.initialised() &&
      (ends->body1 == engine.space().staticBody() || ends->body2 == engine.space().staticBody()))
    rebindUnderView();
}

}  // namespace mech
