#include "mech/manager/tool/FixedToolManager.h"

#include <memory>

#include "mech/joint/CreateJointVO.h"
#include "mech/joint/JointView.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<FixedToolManager> FixedToolManager::create() {
  return std::shared_ptr<FixedToolManager>(new FixedToolManager());
}

const char* FixedToolManager::requestName() const { return MechStr::CREATE_WELD_JOINT_COMMAND; }

void FixedToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  const Vec2 p{touch->globalX(), touch->globalY()};
  auto top = topBodyAt(p);
  if (!top) return;
  auto view = BodyUtil::getView(*top);
  if (auto* joint = dynamic_cast<JointView*>(view.get()); joint && joint->jointViewCanSelect()) return;
  if (dynamic_cast<ThrusterSensor*>(view.get())) return;
  if (!top->isDynamic()) return;
  if (distance(p, record->v2) >= MechConst::MIN_DISTANCE) return;
  sendNotification(requestName(), platform::core::Body(std::make_shared<CreateJointVO>(nullptr, p, true)));
}

}  // namespace mech
