#include "mech/manager/tool/PolyToolManager.h"

#include "mech/base/MechanicsBase.h"
#include "mech/manager/tool/PolyToolVO.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/OutlineSimplifier.h"
#include "mech/util/Ver2Util.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<PolyToolManager> PolyToolManager::create() {
  return std::shared_ptr<PolyToolManager>(new PolyToolManager());
}

BaseToolManager::RecordPtr PolyToolManager::createToolVO(Vec2 point) {
  return std::make_shared<PolyToolVO>(point);
}

void PolyToolManager::touchBegin(const TouchPtr& touch, const RecordPtr& record) {
  auto* vo = static_cast<PolyToolVO*>(record.get());
  const Vec2 p = Ver2Util::getVer2(*touch);
  auto& g = record->graphics();
  g.lineStyle(1, LINE_COLOR, 1);
  g.moveTo(p.x, p.y);
  vo->vecs.push_back(p);
}

void PolyToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  auto* vo = static_cast<PolyToolVO*>(record.get());
  // Points are kept as they come: no spacing, smoothing or closing.
  const Vec2 p = Ver2Util::getVer2(*touch);
  vo->vecs.push_back(p);
  record->graphics().lineTo(p.x, p.y);
}

void PolyToolManager::touchEnd(const TouchPtr&, const RecordPtr& record) {
  auto* vo = static_cast<PolyToolVO*>(record.get());
  if (vo->vecs.size() < MIN_POINTS) return;  // the end point itself is not added
  auto outline = OutlineSimplifier::forBody(vo->vecs);
  if (outline.size() > OutlineSimplifier::kMaxCorners) return;  // its record would not open again
  auto item = MechanicsBase::create();
  item->points = std::move(outline);
  // At the stage origin the outline's world points are the body's own
  // frame. No snapshot here: one taken now would hold the body before it is
  // aligned (its origin at the stage's corner, so it would turn about that
  // corner) and unselectable, and cost an undo step that changes nothing in
  // sight; the bench's touch-end snapshot holds the finished polygon.
  BodyUtil::addBody(item, 0, 0, false);
  auto body = item->body();
  if (!body || body->shapes().empty()) return;  // no area: the empty item stays in its shell
  // The origin moves to the centre of mass and the outline with it, so the
  // saved points stay in the body's own frame.
  const Vec2 before = body->position();
  body->align();
  const Vec2 shift = body->position() - before;
  std::vector<Vec2> local;
  local.reserve(item->points->size());
  for (const Vec2& p : *item->points) local.push_back(p - shift);
  item->points = std::move(local);
  item->setX(body->position().x);
  item->setY(body->position().y);
  item->createMaterialSkin();
  item->canFanshe = true;
  item->setCanSelect(true);
}

}  // namespace mech
