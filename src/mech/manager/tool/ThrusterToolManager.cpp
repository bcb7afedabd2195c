/*
 * Acts at touch end: it compares the release with the press point kept in the record, and sends
 * the release position as a plain x/y object under the key "v2".
 */
#include "mech/manager/tool/ThrusterToolManager.h"

#include "mech/manager/tool/BaseToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<ThrusterToolManager> ThrusterToolManager::create() {
  return std::shared_ptr<ThrusterToolManager>(new ThrusterToolManager());
}

void ThrusterToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  const Vec2 p{touch->globalX(), touch->globalY()};
  // Just the topmost body is tested, so a marker lying beneath another body does not stop the tap.
  if (auto top = topBodyAt(p); top && dynamic_cast<ThrusterSensor*>(BodyUtil::getView(*top).get())) return;
  if (distance(p, record->v2) >= MechConst::MIN_DISTANCE) return;
  auto request = platform::core::Value::object();
  request["v2"] = platform::core::Value::object();
  request["v2"]["x"] = p.x;
  request["v2"]["y"] = p.y;
  sendNotification(MechStr::ADD_THRUSTER_COMMAND, request);
}

}  // namespace mech
