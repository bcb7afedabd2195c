#include "mech/manager/tool/RopeToolManager.h"

#include <algorithm>
#include <cmath>

#include "interfaces/ISensor.h"

#include "mech/joint/Collision.h"
#include "mech/manager/tool/RopeToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/RopeUtil.h"
#include "mech/body/RopeNode.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Body;
using platform::phys::Vec2;

namespace {

void connectFilter(const std::shared_ptr<Body>& body) {
  for (auto& s : body->shapes()) s->setFilter(Collision::getRopeConnectFilter());
}

bool isLink(const std::shared_ptr<Body>& body) {
  return body && std::dynamic_pointer_cast<RopeNode>(BodyUtil::getView(*body)) != nullptr;
}

bool isSensor(const std::shared_ptr<Body>& body) {
  auto view = body ? BodyUtil::getView(*body) : nullptr;
  return view && dynamic_cast<interfaces::ISensor*>(view.get());
}

}  // namespace

std::shared_ptr<RopeToolManager> RopeToolManager::create() {
  return std::shared_ptr<RopeToolManager>(new RopeToolManager());
}

BaseToolManager::RecordPtr RopeToolManager::createToolVO(Vec2 point) {
  return std::make_shared<RopeToolVO>(point);
}

void RopeToolManager::touchBegin(const TouchPtr&, const RecordPtr& record) {
  auto* vo = static_cast<RopeToolVO*>(record.get());
  auto start = topBodyAt(vo->v2);
  if (start) {
    connectFilter(start);
    vo->ropeAry.push_back(start);
  } else {
    vo->ropeAry.push_back(space->staticBody());
  }
}

void RopeToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  auto* vo = static_cast<RopeToolVO*>(record.get());
  const Vec2 finger{touch->globalX(), touch->globalY()};
  auto& g = record->graphics();
  g.clear();
  g.lineStyle(2, LINE_COLOR);
  g.moveTo(vo->v2.x, vo->v2.y);
  g.lineTo(finger.x, finger.y);
  RopeUtil::createRope(finger, *vo);
}

void RopeToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  auto* vo = static_cast<RopeToolVO*>(record.get());
  const Vec2 finger{touch->globalX(), touch->globalY()};
  if (vo->ropeAry.size() <= 1) return;  // no link laid: the start body keeps its filter
  const auto& world = space->staticBody();
  for (auto& b : vo->ropeAry) {
    if (b == world) continue;
    b->setAllowMovement(true);
    b->setAllowRotation(true);
    if (isLink(b))
      for (auto& s : b->shapes()) s->setSensorEnabled(false);
  }
  const Vec2 end = vo->v2;
  auto last = vo->ropeAry.back();
  // The chain ends up to one link short of the finger: a rope let go on a
  // body's edge has its end just outside the body. The end body is the
  // bottom-most body (not a link of a rope, nor a sensor such as a joint
  // marker or a spring's handle) under the chain end, else the first one met
  // on the way from the chain end towards the finger; the pin then holds the
  // link's end to the body where it was met, and pulls the two together.
  auto endAt = [&](Vec2 p) {
    std::vector<std::shared_ptr<Body>> under;
    for (auto& b : space->bodiesUnderPoint(p))
      if (!isLink(b) && !isSensor(b)) under.push_back(b);
    return BodyUtil::getTopBodyFormBodyList(under, true);
  };
  // The way goes on a finger's breadth (MIN_DISTANCE) past the finger, for
  // a finger let go on the drawn edge just outside the body.
  Vec2 pin = end;
  auto endBody = endAt(end);
  const double gap = distance(end, finger);
  const double reach = gap > 0 ? gap + MechConst::MIN_DISTANCE : 0;
  for (int i = 1; !endBody && i <= int(std::ceil(reach)); ++i) {
    pin = end + (finger - end) * (std::min(double(i), reach) / gap);
    endBody = endAt(pin);
  }
  if (endBody) {
    connectFilter(endBody);
    RopeUtil::createRopeJoint(last, endBody, last->worldPointToLocal(end), endBody->worldPointToLocal(pin),
                              pin);
  } else if (vo->ropeAry.front() != world) {
    // The last link keeps the rope filter: with the connect filter it would
    // meet the body the rope starts on, and a rebuilt rope gives it none.
    RopeUtil::createRopeJoint(last, world, last->worldPointToLocal(end), end, end);
  }
  sendNotification(MechStr::SAVE_SAPCE_DATA);
}

}  // namespace mech
