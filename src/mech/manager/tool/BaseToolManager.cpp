/*
 * Routes the touches of the bench container to a tool's hooks and runs the shared selection beside
 * them. A touch goes through onTouch to began, the move hook or ended, with its record looked up
 * in map by touch id. The selected apparatus has a listener of its own, onSelectedTouch, which
 * drives a temporary move and ends it. Both paths share the selection state in MechTouchManager:
 * selectBM is the selected item, selectStatus the tool to return to, and hasSelect is true while a
 * temporary move runs. Hooks and tool switches may stop the tool midway, so running() is checked
 * again after them.
 */
#include "mech/manager/tool/BaseToolManager.h"

#include "mech/base/MechanicsBase.h"
#include "mech/joint/JointView.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/model/MechStr.h"
#include "mech/model/ToolStatusStr.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/Ver2Util.h"
#include "physics/PhysicsFacade.h"
#include "platform/core/Context.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

// The listener on the selected apparatus; it outlives tool switches.
struct SelectionListener {
  // Weak, so that listening does not keep a removed apparatus alive.
  std::weak_ptr<platform::display::DisplayObject> target;
  platform::display::EventDispatcher::ListenerId id = 0;
};

// One slot per Context, so at most one apparatus is recorded as listened to at a time.
SelectionListener& listenerSlot() { return platform::core::Context::current().instance<SelectionListener>(); }

MechTouchManager& manager() { return MechTouchManager::getInstance(); }

void switchTool(const std::string& name, const std::string& type) {
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::CHANGE_TOOL_STATUS_COMMAND, name, type);
}

std::shared_ptr<BaseToolManager> moveTool() {
  return std::dynamic_pointer_cast<BaseToolManager>(manager().retrieveManager(ToolStatusStr::MOVE));
}

std::shared_ptr<MechanicsBase> itemOf(const std::shared_ptr<platform::phys::Body>& body) {
  if (!body) return nullptr;
  return std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body));
}

// Moves go to the move tool only during a temporary move. The end of a press either finishes that
// move and keeps the selection, or, without one, drops the selection unless selectStatus is MOVE.
void onSelectedTouch(platform::display::Event& e) {
  auto* event = dynamic_cast<TouchEvent*>(&e);
  auto item = manager().selectBM.lock();
  if (!event || !item) return;
  for (const auto& touch : event->getTouches(*item)) {
    auto& m = manager();
    if (touch->phase() == TouchPhase::Moved) {
      if (m.selectObj.hasSelect)
        if (auto move = moveTool()) move->touchMove2(touch, m.selectObj.vo);
    } else if (touch->phase() == TouchPhase::Ended) {
      // The local item keeps the apparatus alive, so an expired pointer here means the selection
      // was reset since this handler began.
      if (m.selectBM.expired()) return;
      selection::unlisten();
      if (m.selectObj.hasSelect) {
        // Cleared before the switch, so that a deselect running inside the switch finds no
        // temporary move to end a second time.
        m.selectObj.hasSelect = false;
        switchTool(m.selectStatus.value_or(ToolStatusStr::DRAG), MechStr::NOCLEAR);
        selection::listen();
        return;
      }
      // An empty selectStatus also differs from MOVE, so a selection that was never moved is
      // dropped here.
      if (m.selectStatus != std::optional<std::string>(ToolStatusStr::MOVE)) {
        selection::deselect();
        return;
      }
    }
  }
}

}  // namespace

namespace selection {

// Unlistening first keeps repeated calls from stacking listeners on one apparatus.
void listen() {
  unlisten();
  auto item = manager().selectBM.lock();
  if (!item) return;
  auto& slot = listenerSlot();
  slot.target = item;
  slot.id = item->addEventListener(TouchEvent::TOUCH, onSelectedTouch);
}

// May be called at any time: an empty slot or a target that is already gone is skipped, and the
// slot is reset either way.
void unlisten() {
  auto& slot = listenerSlot();
  if (auto target = slot.target.lock()) target->removeEventListener(TouchEvent::TOUCH, slot.id);
  slot.target.reset();
  slot.id = 0;
}

void deselect() {
  auto& m = manager();
  unlisten();
  if (m.selectObj.hasSelect) {
    m.selectObj.hasSelect = false;
    // selectStatus has to be read before the reset below, as it holds the tool to go back to;
    // without one the drag tool is chosen.
    switchTool(m.selectStatus.value_or(ToolStatusStr::DRAG), MechStr::NOCLEAR);
  }
  m.selectStatus.reset();
  m.selectBM.reset();
}

}  // namespace selection

BaseToolManager::~BaseToolManager() {
  if (dis && touchListener_) dis->removeEventListener(TouchEvent::TOUCH, touchListener_);
}

// A second init stops the running tool first, so old records and the old listener do not linger.
// The tool must be owned by a shared_ptr, because shared_from_this is used below.
void BaseToolManager::init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
                           platform::phys::World& world) {
  if (running()) destory();
  dis = container;
  space = &world;
  // Without a container the tool still counts as running, since space is set, but it hears no
  // touches.
  if (!dis) return;
  // The listener holds the tool weakly; a strong pointer would let the container keep the tool
  // alive.
  std::weak_ptr<BaseToolManager> self = shared_from_this();
  touchListener_ = dis->addEventListener(TouchEvent::TOUCH, [self](platform::display::Event& e) {
    auto tool = self.lock();
    if (auto* event = dynamic_cast<TouchEvent*>(&e); tool && event) tool->onTouch(*event);
  });
}

void BaseToolManager::destory() {
  // The records are moved out first, so map is already empty while they are being destroyed.
  auto records = std::move(map);
  map.clear();
  for (auto& [id, record] : records) record->destory();
  if (dis && touchListener_) dis->removeEventListener(TouchEvent::TOUCH, touchListener_);
  touchListener_ = 0;
  dis.reset();
  space = nullptr;
}

void BaseToolManager::clear_onTouchE() {
  selection::unlisten();
  selection::deselect();
}

BaseToolManager::RecordPtr BaseToolManager::createToolVO(platform::phys::Vec2 point) {
  return std::make_shared<BaseToolVO>(point);
}

void BaseToolManager::sendNotification(const std::string& name, platform::core::Body body,
                                       const std::string& type) {
  physics::PhysicsFacade::getInstance().sendNotification(name, std::move(body), type);
}

void BaseToolManager::dispatchEventToView(const std::shared_ptr<platform::phys::Body>& body,
                                          platform::display::Event& event) {
  if (!body) return;
  if (auto view = BodyUtil::getView(*body)) view->dispatchEvent(event);
}

std::shared_ptr<platform::phys::Body> BaseToolManager::topBodyAt(platform::phys::Vec2 point) const {
  if (!space) return nullptr;
  return BodyUtil::getTopBodyFormBodyList(space->bodiesUnderPoint(point));
}

void BaseToolManager::onTouch(TouchEvent& event) {
  auto container = dis;  // the tool may stop while it handles a touch
  if (!container) return;
  // A hook may drop the last other reference to this tool, so it holds itself until the loop is
  // done.
  auto keepAlive = shared_from_this();
  for (const auto& touch : event.getTouches(*container)) {
    if (!running()) return;
    // Looked up anew for each touch, because handling the previous one may have changed map.
    auto it = map.find(touch->id());
    switch (touch->phase()) {
      case TouchPhase::Began:
        began(touch);
        break;
      case TouchPhase::Moved:
        if (it != map.end()) touchMove(touch, it->second);
        break;
      case TouchPhase::Ended:
        if (it != map.end()) ended(touch, it->second);
        break;
      default:
        break;
    }
  }
}

// Stores the record and shows its shape before calling touchBegin, so the hook can already use the
// shape's parent. clickBody is filled in only after the hook, so touchBegin must not rely on it.
void BaseToolManager::began(const TouchPtr& touch) {
  auto record = createToolVO(Ver2Util::getVer2(*touch));
  // A record left over under the same touch id is taken off the display before it is replaced.
  if (auto old = map.find(touch->id()); old != map.end()) old->second->destory();
  map[touch->id()] = record;
  manager().toolVO = record;
  dis->addChild(record->shape);
  touchBegin(touch, record);
  if (!running()) return;
  record->data.clickBody = topBodyAt(record->v2);
  temporaryMoveCheck(touch, record);
}

// The selection is settled before touchEnd, so the hook already sees the new selection state.
void BaseToolManager::ended(const TouchPtr& touch, const RecordPtr& record) {
  selectionOnRelease(touch, record);
  // A switch during the release (the end of a temporary move) has already
  // destroyed the record.
  auto it = map.find(touch->id());
  if (!running() || it == map.end() || it->second != record) return;
  touchEnd(touch, record);
  record->destory();
  if (auto again = map.find(touch->id()); again != map.end() && again->second == record) map.erase(again);
}

void BaseToolManager::temporaryMoveCheck(const TouchPtr& touch, const RecordPtr& record) {
  auto& m = manager();
  // Stored before any early return, since selectionOnRelease measures the tap distance from it
  // even when nothing is selected.
  m.selectObj.downP = {touch->globalX(), touch->globalY()};
  auto selected = m.selectBM.lock();
  if (!selected || m.getCurrentToolStatus() == ToolStatusStr::DRAG) return;
  auto move = moveTool();
  if (!move) return;  // no move tool registered: the selection only shows
  auto body = topBodyAt(record->v2);
  // The press must land on the selected apparatus itself. A press on empty space gives a null
  // item, which never equals the selected one.
  if (m.selectObj.hasSelect || itemOf(body) != selected ||
      m.selectStatus == std::optional<std::string>(ToolStatusStr::MOVE))
    return;
  // Remembered before the switch, which changes the current tool.
  m.selectStatus = m.getCurrentToolStatus();
  switchTool(ToolStatusStr::MOVE, MechStr::NOCLEAR);
  move->touchBegin2(touch, record);
  m.selectObj.vo = record;
  m.selectObj.hasSelect = true;
}

// Decides from the body under the press, not the one under the release. Empty space or an
// unselectable item clears the selection; a tap on a selectable one replaces it.
void BaseToolManager::selectionOnRelease(const TouchPtr& touch, const RecordPtr& record) {
  auto& m = manager();
  const std::string tool = m.getCurrentToolStatus();
  if (tool == ToolStatusStr::MOVE || tool == ToolStatusStr::ROTA) {
    selection::deselect();
    return;
  }
  auto clicked = record->data.clickBody;
  auto view = clicked ? BodyUtil::getView(*clicked) : nullptr;
  auto item = std::dynamic_pointer_cast<MechanicsBase>(view);
  if (clicked && (!item || !item->canSelect())) {
    selection::deselect();
    return;
  }
  if (!clicked) {
    selection::deselect();
    return;
  }
  // Releasing on the item that is already selected leaves it and its listener as they are.
  if (item == m.selectBM.lock() && m.selectStatus != std::optional<std::string>(ToolStatusStr::MOVE)) return;
  if (tool == ToolStatusStr::FIXED || tool == ToolStatusStr::BEARING || tool == ToolStatusStr::THRUSTER) {
    // Only selectable joint views and thrusters are picked under these tools.
    auto* joint = dynamic_cast<JointView*>(view.get());
    if (!(joint && joint->jointViewCanSelect()) && !dynamic_cast<ThrusterSensor*>(view.get())) return;
  }
  const platform::phys::Vec2 up{touch->globalX(), touch->globalY()};
  // With a press at (100, 100), a release at (120, 120) is about 28.3 px away and selects; one at
  // (100, 140) is 40 px away and changes nothing. Exactly 30 still counts as a tap.
  if (platform::phys::geom::distance(up, m.selectObj.downP) > kTapDistance) return;
  if (tool == ToolStatusStr::DRAG) {
    // Under the drag tool the item is only remembered; no listener is added, and
    // temporaryMoveCheck starts no move.
    m.selectBM = item;
    return;
  }
  // The old selection goes first, because deselect resets selectBM and would wipe the new one.
  selection::deselect();
  m.selectBM = item;
  selection::listen();
}

}  // namespace mech
