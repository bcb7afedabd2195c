/*
 * A hook held to a board body by a weld that is switched off, not removed, while the hook is
 * dragged free or is in use. Letting go or being unlocked anchors the weld again where the hook
 * then is. init() must come before weld(), which does nothing until the hook has a body.
 */
#include "mech/apparatus/longBoard/PLHock.h"

#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/util/CallbackTypeStr.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

// The hook's material and freedoms come from HockBase.
PLHock::PLHock() : HockBase(0, 0, 30, 30) { setAllowSaveData(false); }

PLHock::~PLHock() = default;

void PLHock::init() {
  const bool fresh = !_body;
  HockBase::init();
  if (!fresh || !_body) return;
  MechanicsBase::addCbType(CallbackTypeStr::PULLEY_BOARD_HOCK());
  _body->setGroup(MechInteractionGroup::WALL_GROUP());
  createListener({CallbackTypeStr::PULLEY_BOARD_HOCK()},
                 {CallbackTypeStr::PULLEY_TICK_CAR(), CallbackTypeStr::ALUMINUM_BLOCK(),
                  CallbackTypeStr::HOOK_TOP_GOU()});
  // Weak, since the hook holds these listeners and a shared pointer in them would keep it alive.
  std::weak_ptr<PLHock> weak = std::static_pointer_cast<PLHock>(shared_from_this());
  dragBegin_ = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    auto self = weak.lock();
    if (!self) return;
    self->isDrag = true;
    if (!self->isUseing && self->weldJoint) self->weldJoint->active = false;
  });
  dragEnd_ = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    auto self = weak.lock();
    if (!self) return;
    self->isDrag = false;
    if (!self->isUseing && self->weldJoint && !self->weldJoint->active) self->reweld();
  });
  priorityDrag();
}

void PLHock::weld(const std::shared_ptr<phys::Body>& body) {
  if (!_body || !body) return;
  // A second call replaces the weld, so two never hold the hook at once.
  if (weldJoint)
    if (auto* w = weldJoint->world()) w->removeConstraint(weldJoint);
  weldJoint = JointUtil::createWeldJoint(body, _body, body->worldPointToLocal(_body->position()), {0, 0});
}

// The weld's board-side anchor moves to where the hook stands, and it holds.
void PLHock::reweld() {
  if (!weldJoint || !_body || weldJoint->bodies().empty() || !weldJoint->bodies()[0]) return;
  // With an unturned board at (100, 0) and the hook at (130, 20), the anchor becomes (30, 20), so
  // the weld does not pull the hook back.
  weldJoint->anchor1 = weldJoint->bodies()[0]->worldPointToLocal(_body->position());
  weldJoint->active = true;
}

void PLHock::update() {
  HockBase::update();
  if (weldJoint && isUseing && weldJoint->active) weldJoint->active = false;
}

void PLHock::theOtherUnlock() {
  HockBase::theOtherUnlock();
  if (!weldJoint) return;
  reweld();
  // Cleared as well, or the next update() would switch the weld off again.
  isUseing = false;
}

void PLHock::destory() {
  if (dragBegin_) removeEventListener(DragEvent::BEGIN, dragBegin_);
  if (dragEnd_) removeEventListener(DragEvent::END, dragEnd_);
  // Zeroed ids and the reset weld let a repeated call skip these steps.
  dragBegin_ = dragEnd_ = 0;
  if (weldJoint)
    if (auto* w = weldJoint->world()) w->removeConstraint(weldJoint);
  weldJoint.reset();
  HockBase::destory();
}

}  // namespace mech
