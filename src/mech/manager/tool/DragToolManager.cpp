/*
 * Drags bodies by a joint between the world and the grabbed point. touchBegin picks a body, makes
 * it dynamic if need be and attaches the record's joint; touchMove then only shifts the world
 * anchor, and the physics step pulls the body along. A kinematic body is borrowed: its state is
 * saved in the record and put back by restoreKinematic when the drag ends. release is the normal
 * end, while clearEnd and clearEndAndTan let go from outside, working on the touch manager's
 * latest record. seBody is shared by all fingers and holds the last pick.
 */
#include "mech/manager/tool/DragToolManager.h"

#include "experimentalApparatus/EABase.h"
#include "interfaces/IJoint.h"
#include "interfaces/IMechanics.h"
#include "interfaces/IWeiStaticBody.h"
#include "mech/base/MechanicsBase.h"
#include "mech/event/DragEvent.h"
#include "mech/joint/IGetDragBody.h"
#include "mech/joint/JointUtil.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/manager/tool/DragToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Platform.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Body;
using platform::phys::BodyType;
using platform::phys::Vec2;

std::shared_ptr<DragToolManager> DragToolManager::create() {
  return std::shared_ptr<DragToolManager>(new DragToolManager());
}

BaseToolManager::RecordPtr DragToolManager::createToolVO(Vec2 point) {
  // Dereferences space, so a record can be made only while the tool is running.
  return std::make_shared<DragToolVO>(point, *space);
}

// Chooses the topmost draggable body under p, or null if none qualifies.
std::shared_ptr<Body> DragToolManager::pickBody(Vec2 p) const {
  std::vector<std::shared_ptr<Body>> priority, list;
  for (const auto& body : space->bodiesUnderPoint(p)) {
    if (body->isStatic()) continue;
    if (body->isDynamic() && body->userData().k2dconvert) continue;  // another finger holds it
    // Collected before the checks below, so a priority body can be dragged even if it is a
    // platform, a joint or untouchable, and it wins over ordinary bodies stacked above it.
    if (body->userData().priority) priority.push_back(body);
    auto view = BodyUtil::getView(*body);
    if (dynamic_cast<Platform*>(view.get()) || dynamic_cast<interfaces::IJoint*>(view.get())) continue;
    if (auto* item = dynamic_cast<MechanicsBase*>(view.get()); item && !item->allowDrag()) continue;
    if (view && !view->touchable()) continue;
    list.push_back(body);
  }
  if (!priority.empty()) return BodyUtil::getTopBodyFormBodyList(priority);
  return BodyUtil::getTopBodyFormBodyList(list);
}

void DragToolManager::touchBegin(const TouchPtr& touch, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<DragToolVO>(record);
  if (!vo) return;
  const Vec2 p = record->v2;
  seBody = pickBody(p);
  if (!seBody) {
    // Nothing was hit directly, so single-child shells whose child implements IGetDragBody may
    // offer a body for this point; the first one offered is taken.
    for (const auto& shell : physics::PhysicsBridge::getEquipmentShellArray()) {
      if (shell->numChildren() != 1) continue;
      if (auto* spring = dynamic_cast<IGetDragBody*>(shell->getChildAt(0).get()))
        if ((seBody = spring->getDragBody(p))) break;
    }
    if (!seBody) return;
  }
  auto view = BodyUtil::getView(*seBody);
  if (view && dynamic_cast<physics::EquipmentShell*>(view->parent())) {
    // A body-less apparatus hit at p is the bench's to drag.
    for (const auto& shell : physics::PhysicsBridge::getEquipmentShellArray()) {
      auto item = shell->numChildren() > 0 ? shell->getChildAt(0) : nullptr;
      if (!item || dynamic_cast<interfaces::IMechanics*>(item.get())) continue;
      if (item->hitTest(item->globalToLocal({p.x, p.y}), true)) {
        seBody = nullptr;
        return;
      }
    }
  }
  if (auto* item = dynamic_cast<MechanicsBase*>(view.get())) {
    // The item may name another body to be dragged in its place, or refuse with null; the view is
    // fetched again to match.
    seBody = item->dragTarget();
    if (!seBody) return;
    view = BodyUtil::getView(*seBody);
  }
  const bool weight = dynamic_cast<interfaces::IWeiStaticBody*>(view.get()) != nullptr;
  if (seBody->isKinematic() || weight) {
    // Only a kinematic body that is not a weight is recorded for restoring. A weight therefore
    // stays dynamic after the drag, since restoreKinematic does nothing without kinematicBody.
    if (seBody->isKinematic() && !weight) {
      vo->kinematicBody = seBody;
      seBody->userData().k2dconvert = true;
    }
    seBody->setType(BodyType::Dynamic);
    // Saved before movement and rotation are changed below, so that the restore brings back the
    // earlier settings.
    vo->kinematicBodyStatus = BodyUtil::getBodyStatus(seBody);
    seBody->setAllowMovement(true);
    auto& world = *space;
    if (weight) {
      auto pivot = JointUtil::createPivotJoint(world.staticBody(), seBody, {0, 0}, {0, 0});
      pivot->frequency = 10000000;
      vo->joint = pivot;
    } else {
      // Rotation is locked and the weld is made with the current angle, so the body follows the
      // finger without turning. A weight gets a pivot instead, which leaves it free to turn.
      seBody->setAllowRotation(false);
      auto weld =
          platform::phys::WeldJoint::create(world.staticBody(), seBody, {0, 0}, {0, 0}, seBody->rotation());
      weld->stiff = true;
      world.addConstraint(weld);
      vo->joint = weld;
    }
  }
  // Checked after the conversion above, so kinematic bodies and weights pass; a body that is still
  // not dynamic cannot be pulled by the joint.
  if (!seBody->isDynamic()) {
    seBody = nullptr;
    return;
  }
  auto& joint = *vo->joint;
  if (!joint.world()) space->addConstraint(vo->joint);
  joint.setBody2(seBody);
  // The body is held where it was pressed, so it does not jump to the finger. An unrotated body at
  // (100, 50) pressed at (110, 50) gets the local anchor (10, 0).
  joint.anchor2 = seBody->worldPointToLocal(p);
  joint.anchor1 = p;
  joint.active = true;
  vo->dragPoint = p;
  // 1 marks a body as held; destory reads it to decide whether a full release is still due.
  vo->mousestate = 1;
  MechConst::handJoint() = vo->joint;
  DragEvent begin(DragEvent::BEGIN, false, touch);
  dispatchEventToView(seBody, begin);
}

void DragToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<DragToolVO>(record);
  if (!vo) return;
  const Vec2 point{touch->globalX(), touch->globalY()};
  vo->dragPoint = point;
  auto& joint = *vo->joint;
  std::optional<platform::display::Rectangle> box;
  if (auto& clicked = record->data.clickBody) {
    auto view = BodyUtil::getView(*clicked);
    if (auto* item = dynamic_cast<experimentalApparatus::EABase*>(view.get()))
      if (auto rect = item->dragRect()) {
        box = *rect;
        // Shifts the rectangle to where it would land if the anchor went to the finger. With rect
        // x -20, view x 200, anchor 210 and finger 230 it lands at 200; with the finger at 30 it
        // lands at 0, which the strict test below rejects.
        box->x += view->x() + point.x - joint.anchor1.x;
        box->y += view->y() + point.y - joint.anchor1.y;
      }
  }
  if (!box) {
    joint.anchor1 = point;
    return;
  }
  // The axes are tested separately, so an item stopped at one edge can still slide along it. The
  // lower limit keeps a further 100 px free.
  if (0 < box->x && box->x < physics::AppStr::W - box->width) joint.anchor1.x = point.x;
  if (0 < box->y && box->y < physics::AppStr::H() - box->height - 100) joint.anchor1.y = point.y;
}

void DragToolManager::restoreKinematic(DragToolVO& vo, bool clearMark) {
  auto body = vo.kinematicBody;
  if (!body) return;
  body->setType(BodyType::Kinematic);
  // With clearMark false both the mark and vo.kinematicBody remain, so a later touchEnd or destory
  // can still finish the job.
  if (clearMark) body->userData().k2dconvert = false;
  BodyUtil::setBodyStatus(body, vo.kinematicBodyStatus);
  BodyUtil::frezzBody(body);
}

void DragToolManager::release(DragToolVO& vo) {
  // Read before the joint lets go, because the END event below still has to reach this body's
  // view.
  auto body = vo.joint ? vo.joint->bodies()[1] : nullptr;
  if (vo.joint) vo.joint->setBody2(nullptr);
  // Restored before END is sent, so the view handles the event with its body kinematic again.
  restoreKinematic(vo, true);
  vo.kinematicBody.reset();
  vo.mousestate = 0;
  if (body) {
    DragEvent end(DragEvent::END);
    dispatchEventToView(body, end);
  }
}

void DragToolManager::touchEnd(const TouchPtr&, const RecordPtr& record) {
  seBody = nullptr;
  if (auto vo = std::dynamic_pointer_cast<DragToolVO>(record)) release(*vo);
}

void DragToolManager::destory() {
  // Has to run before the base destory, which empties map and forgets the world.
  for (auto& [id, record] : map) {
    auto vo = std::dynamic_pointer_cast<DragToolVO>(record);
    if (!vo) continue;
    if (vo->mousestate == 1) {
      release(*vo);
    } else if (vo->kinematicBody) {
      // Let go by clearEnd and restored then; its touch's end will not come
      // to this tool any more, so its mark goes now.
      vo->kinematicBody->userData().k2dconvert = false;
      vo->kinematicBody.reset();
    }
  }
  seBody = nullptr;
  BaseToolManager::destory();
}

void DragToolManager::clearEnd() {
  // Does nothing unless the last pick is still held. Setting mousestate to 0 makes a later destory
  // skip the full release.
  if (!seBody) return;
  auto vo = std::dynamic_pointer_cast<DragToolVO>(MechTouchManager::getInstance().toolVO.lock());
  if (vo) {
    restoreKinematic(*vo, false);
    vo->mousestate = 0;
    if (vo->joint) {
      DragEvent end(DragEvent::END);
      dispatchEventToView(vo->joint->bodies()[1], end);
    }
  }
  seBody = nullptr;
}

// Unlike clearEnd it does not require a held seBody, and it also takes the joint out of the world,
// after END has been sent to the body still attached to it.
void DragToolManager::clearEndAndTan() {
  seBody = nullptr;
  auto vo = std::dynamic_pointer_cast<DragToolVO>(MechTouchManager::getInstance().toolVO.lock());
  if (!vo) return;
  restoreKinematic(*vo, false);
  vo->mousestate = 0;
  if (vo->joint) {
    DragEvent end(DragEvent::END);
    dispatchEventToView(vo->joint->bodies()[1], end);
    if (auto* world = vo->joint->world()) world->removeConstraint(vo->joint);
  }
}

}  // namespace mech
