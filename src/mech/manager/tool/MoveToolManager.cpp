/*
 * Carries bodies with the finger by taking away their freedoms and setting their positions
 * directly. A press picks the bodies, adds those joined to them, saves each one's freedom bits and
 * holds it; moves shift the whole list, and the release restores the bits. An empty list after the
 * press switches the same touch to drawing a rectangle, whose release fills the list for a later
 * press. The list outlives the release, so a body counts as held only while it has an entry in
 * savedStatus_.
 */
#include "mech/manager/tool/MoveToolManager.h"

#include "interfaces/ISensor.h"

#include <algorithm>

#include "interfaces/IDiySpring.h"
#include "interfaces/IRopeDiyJoint.h"
#include "mech/MechEngine.h"
#include "mech/base/MechanicsBase.h"
#include "mech/event/DragEvent.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/util/BodyUtil.h"
#include "utils/IIdentified.h"
#include "mech/util/Ver2Util.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Body;
using platform::phys::Vec2;

namespace {

// What the move tool tells an apparatus with "begin" and "end": its whole
// item moves (a spring view takes both its ends along).
platform::core::Value restoreData() {
  auto data = platform::core::Value::object();
  data["restoreBodyType"] = true;
  return data;
}

bool isRopeView(const std::shared_ptr<Body>& body) {
  return dynamic_cast<interfaces::IRopeDiyJoint*>(BodyUtil::getView(*body).get()) != nullptr;
}

}  // namespace

std::shared_ptr<MoveToolManager> MoveToolManager::create() {
  return std::shared_ptr<MoveToolManager>(new MoveToolManager());
}

void MoveToolManager::init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
                           platform::phys::World& world) {
  BaseToolManager::init(container, world);
  auto& engine = MechEngine::getInstance();
  if (!engine.viewSync) return;
  std::weak_ptr<BaseToolManager> weak = shared_from_this();
  // The callback outlives this call, so it keeps only a weak pointer: it does not keep the tool
  // alive, and it reports an empty selection once the tool is gone.
  engine.viewSync->setSelectionSource([weak] {
    auto self = std::static_pointer_cast<MoveToolManager>(weak.lock());
    return self ? self->selectBodyList : std::vector<BodyPtr>{};
  });
}

void MoveToolManager::destory() {
  // Must come before the list is cleared, because it finds the held bodies by walking that list.
  restoreBodyType();
  selectBodyList.clear();
  touchId_ = -1;
  BaseToolManager::destory();
}

void MoveToolManager::touchBegin(const TouchPtr& touch, const RecordPtr& record) {
  // One finger is followed at a time; others are ignored until it lifts. A direct call to
  // touchBegin2 bypasses this check.
  if (touchId_ != -1) return;
  touchId_ = touch->id();
  touchBegin2(touch, record);
}

void MoveToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  if (touch->id() == touchId_) touchMove2(touch, record);
}

void MoveToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  if (touch->id() != touchId_) return;
  touchId_ = -1;
  touchEnd2(touch, record);
}

bool MoveToolManager::present(const BodyPtr& body) const {
  return std::find(selectBodyList.begin(), selectBodyList.end(), body) != selectBodyList.end() ||
         std::find(joinBodies_.begin(), joinBodies_.end(), body) != joinBodies_.end();
}

void MoveToolManager::collectJoined(const BodyPtr& body) {
  // A copy: the list is the body's own.
  const std::vector<platform::phys::Constraint*> constraints = body->constraints();
  for (platform::phys::Constraint* c : constraints) {
    if (!c->world()) continue;  // a joint out of the world joins nothing
    // These bodies come from the joint's view; the constraint's own two are handled below.
    if (auto view = c->userData().viewAs<platform::display::DisplayObject>()) {
      if (auto* identified = dynamic_cast<utils::IIdentified*>(view.get()))
        if (auto own = identified->body(); own && !present(own)) joinBodies_.push_back(own);
      if (auto* spring = dynamic_cast<interfaces::IDiySpring*>(view.get()))
        for (const auto& end : spring->getLeftAndRightBody())
          if (end && !present(end)) joinBodies_.push_back(end);
    }
    const auto bodies = c->bodies();
    for (size_t i = 0; i < bodies.size() && i < 2; ++i) {
      const auto& other = bodies[i];
      // The world's static body is an anchor, not a link: following it could bring in unrelated
      // bodies pinned to the world.
      if (!other || other == space->staticBody() || present(other)) continue;
      // Added before the recursion, so a ring of joints ends: with A, B and C joined in a loop and
      // A picked, B leads to C, and C finds both A and B present.
      joinBodies_.push_back(other);
      collectJoined(other);
    }
  }
}

void MoveToolManager::touchBegin2(const TouchPtr&, const RecordPtr& record) {
  if (!space) return;
  // A second finger during a temporary move reaches here while bodies are
  // held: give those back first, or their saved freedoms would be
  // overwritten by the held state and never return.
  if (!savedStatus_.empty()) restoreBodyType();
  auto under = space->bodiesUnderPoint(record->v2);
  if (auto top = BodyUtil::getTopBodyFormBodyList(under)) under = {top};
  const bool onSelection = std::any_of(selectBodyList.begin(), selectBodyList.end(), [&](const BodyPtr& b) {
    return std::find(under.begin(), under.end(), b) != under.end();
  });
  // With A and B selected, a press on B keeps both, a press on C selects C alone, and a press on
  // empty space empties the list.
  if (under.empty() || selectBodyList.empty() || !onSelection) selectBodyList = under;

  // If this removes every picked body, as with a press on a plain static one, the drag draws the
  // rectangle instead.
  std::erase_if(selectBodyList, [](const BodyPtr& b) {
    // Static bodies stay, but a spring's end handle (a static sensor) is carried.
    if (b->isStatic() && !dynamic_cast<interfaces::ISensor*>(BodyUtil::getView(*b).get())) return true;
    auto* item = dynamic_cast<MechanicsBase*>(BodyUtil::getView(*b).get());
    return item && !item->allowMove();
  });

  joinBodies_.clear();
  for (const auto& body : std::vector<BodyPtr>(selectBodyList)) collectJoined(body);
  // From here on joined bodies are treated like picked ones, and they stay selected after the
  // release.
  selectBodyList.insert(selectBodyList.end(), joinBodies_.begin(), joinBodies_.end());

  // Counted with the joined bodies included, so a rope view hears "begin" only when nothing else
  // moves with it.
  const bool single = selectBodyList.size() == 1;
  for (const auto& body : std::vector<BodyPtr>(selectBodyList)) {
    // Read before the freeze, since the bits must describe the body as it was when free.
    savedStatus_[body] = BodyUtil::getBodyStatus(body);
    BodyUtil::frezzBody(body);
    if (isRopeView(body)) {
      if (single) {
        DragEvent begin(DragEvent::BEGIN);
        dispatchEventToView(body, begin);
      }
    } else {
      DragEvent begin(DragEvent::BEGIN, false, restoreData());
      dispatchEventToView(body, begin);
    }
    // Done last, so the body ends up without freedoms whatever its view did on "begin".
    BodyUtil::setBodyStatus(body, 0);
  }
}

void MoveToolManager::touchMove2(const TouchPtr& touch, const RecordPtr& record) {
  if (selectBodyList.empty()) {
    if (!record || !record->shape) return;
    const Vec2 side = Ver2Util::getSideVec(record->v2, {touch->globalX(), touch->globalY()}, kRectMaxSide);
    auto& g = record->graphics();
    g.clear();
    g.lineStyle(3, 0xFFFFFF);
    g.drawRect(record->v2.x, record->v2.y, side.x, side.y);
    return;
  }
  // The step since the touch's previous position, not since the press: a finger going from (100,
  // 80) to (104, 77) shifts every body by (4, -3), which keeps their spacing.
  const Vec2 delta{touch->globalX() - touch->previousGlobalX(), touch->globalY() - touch->previousGlobalY()};
  for (const auto& body : selectBodyList) body->setPosition(body->position() + delta);
}

void MoveToolManager::touchEnd2(const TouchPtr& touch, const RecordPtr& record) {
  // A list that is not empty means this touch was carrying bodies, so no rectangle is evaluated.
  if (!selectBodyList.empty()) {
    restoreBodyType();
    return;
  }
  if (!space || !record) return;
  const auto box = Ver2Util::getAABBFromVec(record->v2, {touch->globalX(), touch->globalY()});
  // The box is passed as two corners: x 10, y 20, width 30 and height 40 become (10, 20) to (40,
  // 60). The bodies found are only selected; the next press on one of them filters and holds them.
  selectBodyList =
      space->bodiesInBox({box.x, box.y, box.x + box.width, box.y + box.height}, /*whollyInside=*/true);
}

void MoveToolManager::restoreBodyType() {
  // A copy: an apparatus hearing "end" may change what the tool holds.
  for (const auto& body : std::vector<BodyPtr>(selectBodyList)) {
    auto it = savedStatus_.find(body);
    // Bodies selected by a rectangle but never held have no entry and hear no "end".
    if (it == savedStatus_.end()) continue;
    const int bits = it->second;
    // Erased before "end" is sent, so a nested call from a view's handler cannot restore this body
    // twice.
    savedStatus_.erase(it);
    // Before "end": a rope link view re-binds itself while it still counts as dragged.
    BodyUtil::setBodyStatus(body, bits);
    if (isRopeView(body)) {
      DragEvent end(DragEvent::END);
      dispatchEventToView(body, end);
    } else {
      DragEvent end(DragEvent::END, false, restoreData());
      dispatchEventToView(body, end);
    }
  }
  savedStatus_.clear();
  joinBodies_.clear();
}

}  // namespace mech
