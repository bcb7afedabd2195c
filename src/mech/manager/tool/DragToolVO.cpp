#include "mech/manager/tool/DragToolVO.h"

#include <algorithm>
#include <cmath>

#include "mech/model/MechConst.h"
#include "physics/data/AppStr.h"
#include "platform/display/Stage.h"
#include "platform/phys/Body.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Vec2;

DragToolVO::DragToolVO(Vec2 start, platform::phys::World& world) : BaseToolVO(start) {
  ownJoint = platform::phys::PivotJoint::create(world.staticBody(), nullptr, {0, 0}, {0, 0});
  ownJoint->active = false;
  ownJoint->stiff = false;
  ownJoint->frequency = kHandFrequency;
  ownJoint->damping = kHandDamping;
  ownJoint->maxForce = 0;
  // It joins the world when a drag attaches it (an idle one would act on
  // nothing), so a touch on empty space leaves the world's joints alone.
  (void)world;
  joint = ownJoint;
  // Registered after the frame loop, so it runs after the frame's step.
  if (auto* stage = physics::AppStr::gpuStage()) {
    DragToolVO* self = this;
    frameListener_ = stage->addEventListener(platform::display::Event::ENTER_FRAME,
                                             [self](platform::display::Event&) { self->onFrame(); });
    frameStage_ = stage->shared_from_this();
  }
}

DragToolVO::~DragToolVO() { destory(); }

void DragToolVO::onFrame() {
  if (!joint || !joint->active || !dragPoint) return;
  if (dynamic_cast<platform::phys::WeldJoint*>(joint.get())) return;
  joint->anchor1 = *dragPoint;
  const auto& body = joint->bodies()[1];
  if (body) {
    const Vec2 bodyAnchor = body->localPointToWorld(joint->anchor2);
    const double lag = std::trunc(platform::phys::geom::distance(joint->anchor1, bodyAnchor));
    const double force = std::min(lag * MechConst::DRAG_FORCE_PER_PIXEL, MechConst::DRAG_MAX_FORCE);
    if (joint->maxForce < force) joint->maxForce = force;
  }
  drawDragLine();
}

void DragToolVO::drawDragLine() {
  if (mousestate != 1 || !joint || !joint->bodies()[0] || !joint->bodies()[1]) return;
  const Vec2 a = joint->anchor1;
  const Vec2 b = joint->bodies()[1]->localPointToWorld(joint->anchor2);
  if (a == lineA_ && b == lineB_) return;
  lineA_ = a;
  lineB_ = b;
  auto& g = graphics();
  g.clear();
  g.lineStyle(3, 0xFFFFFF, 0.8);
  g.moveTo(a.x, a.y);
  g.lineTo(b.x, b.y);
}

void DragToolVO::destory() {
  if (destroyed_) return;
  destroyed_ = true;
  BaseToolVO::destory();
  // The stage may be gone first (the program's end tears the tools down last).
  if (frameListener_)
    if (auto stage = frameStage_.lock())
      stage->removeEventListener(platform::display::Event::ENTER_FRAME, frameListener_);
  frameListener_ = 0;
  for (auto* j : {joint.get(), ownJoint.get()}) {
    if (!j) continue;
    j->active = false;
    if (auto* world = j->world()) world->removeConstraint(j->shared_from_this());
    j->setBody2(nullptr);
  }
}

}  // namespace mech
