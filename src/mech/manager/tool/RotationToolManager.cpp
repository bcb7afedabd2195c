/*
 * Keeps, for each body being turned, the list of finger records that share its handle. touchBegin
 * checks the body, saves its freedoms and takes them away; touchMove passes the finger on to the
 * handle; touchEnd gives the freedoms back with the last finger. A record without a body or handle
 * is ignored by the later phases, which is how refused presses and rotations already released drop
 * out.
 */
#include "mech/manager/tool/RotationToolManager.h"

#include <algorithm>

#include "mech/base/MechanicsBase.h"
#include "mech/manager/tool/RotaToolVO.h"
#include "mech/manager/tool/Rotable.h"
#include "mech/util/BodyUtil.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

std::shared_ptr<RotationToolManager> RotationToolManager::create() {
  return std::shared_ptr<RotationToolManager>(new RotationToolManager());
}

BaseToolManager::RecordPtr RotationToolManager::createToolVO(platform::phys::Vec2 point) {
  return std::make_shared<RotaToolVO>(point);
}

// Looks up with find, so asking about a body that is not being turned adds no empty entry.
std::vector<std::shared_ptr<RotaToolVO>> RotationToolManager::rotaVOArr(const BodyPtr& body) const {
  auto it = rotaVOArr_.find(body);
  return it == rotaVOArr_.end() ? std::vector<std::shared_ptr<RotaToolVO>>{} : it->second;
}

void RotationToolManager::touchBegin(const TouchPtr& touch, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<RotaToolVO>(record);
  if (!vo || !space) return;
  auto body = BodyUtil::getTopBodyUnderPoint(*space, record->v2);
  if (!body || body->isStatic()) return;
  auto item = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body));
  if (!item || !item->allowRotation()) return;
  auto& fingers = rotaVOArr_[body];
  if (!fingers.empty()) {
    // Another finger turns it already: share its handle and saved freedoms.
    const auto& first = fingers.front();
    // Copied before push_back, which may move the list's storage and leave `first` dangling. The
    // saved freedoms must come from the first record, because the body's own are already 0 by now.
    vo->rota = first->rota;
    vo->body = first->body;
    vo->bodyStatus = first->bodyStatus;
    fingers.push_back(vo);
    if (vo->rota) vo->rota->onTouch(touch);
    return;
  }
  vo->rota = Rotable::create(item);
  vo->rota->onTouch(touch);
  vo->body = body;
  // Must be read before the freedoms are set to 0 below, or touchEnd would restore nothing.
  vo->bodyStatus = BodyUtil::getBodyStatus(body);
  BodyUtil::frezzBody(body);
  BodyUtil::setBodyStatus(body, 0);
  fingers = {vo};
}

void RotationToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<RotaToolVO>(record);
  if (vo && vo->body && vo->rota) vo->rota->onTouch(touch);
}

void RotationToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<RotaToolVO>(record);
  if (!vo || !vo->body || !vo->rota) return;
  auto it = rotaVOArr_.find(vo->body);
  // Other fingers still hold the body, so only this record leaves the list; the handle stays up
  // and the body stays held.
  if (it != rotaVOArr_.end() && it->second.size() > 1) {
    std::erase(it->second, vo);
    return;
  }
  // The handle gets the ended phase first, to send its end event and clear its display, before it
  // forgets its view.
  vo->rota->onTouch(touch);
  vo->rota->destory();
  BodyUtil::setBodyStatus(vo->body, vo->bodyStatus);
  vo->rota.reset();
  if (it != rotaVOArr_.end()) rotaVOArr_.erase(it);
}

void RotationToolManager::destory_onTouchE() {
  std::vector<std::shared_ptr<Rotable>> released;
  for (const auto& [id, record] : map) {
    auto vo = std::dynamic_pointer_cast<RotaToolVO>(record);
    if (!vo || !vo->rota) continue;
    // A copy of its own keeps the handle alive while the loop below resets the pointer in each
    // record, this one included.
    auto handle = vo->rota;
    if (std::find(released.begin(), released.end(), handle) != released.end()) continue;
    released.push_back(handle);
    handle->clearE();
    handle->destory();
    if (vo->body) BodyUtil::setBodyStatus(vo->body, vo->bodyStatus);
    // Clearing every record that shares the handle makes the later lift of those fingers return
    // early in touchEnd, so the freedoms are not restored a second time.
    for (const auto& [otherId, other] : map)
      if (auto o = std::dynamic_pointer_cast<RotaToolVO>(other); o && o->rota == handle) o->rota.reset();
    if (vo->body) rotaVOArr_.erase(vo->body);
  }
}

// The release walks the records in `map`, so it comes before the base's stop.
void RotationToolManager::destory() {
  destory_onTouchE();
  rotaVOArr_.clear();
  BaseToolManager::destory();
}

}  // namespace mech
