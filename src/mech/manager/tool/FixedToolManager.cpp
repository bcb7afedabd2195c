#include "mech/manager/tool/FixedToolManager.h"

#include <memory>
#include <string>

#include "interfaces/ISensor.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/JointView.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

namespace {

// Shown when a tap on a sensor (the end of a spring or a rope) finds nothing
// that a joint could hold: the language file's text, else one of our own.
void promptNoJoint(bool nothingUnder) {
  const char* key = nothingUnder ? "joint_nothing_to_join" : "joint_not_movable";
  std::string text = physics::Locale::getInstance().getProperty(key);
  if (text == key) {
    const bool english = physics::Locale::language() == 2;
    text = nothingUnder ? (english ? "There is nothing here to join" : "这里没有可以连接的物体")
                        : (english ? "Only a body that can move can be joined" : "只能连接可以运动的物体");
  }
  physics::AlertViewCommand::popUpPrompts(text);
}

bool isSensorView(const std::shared_ptr<platform::phys::Body>& body) {
  auto view = BodyUtil::getView(*body);
  return view && dynamic_cast<interfaces::ISensor*>(view.get());
}

}  // namespace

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
  if (distance(p, record->v2) >= MechConst::MIN_DISTANCE) return;
  if (!isSensorView(top)) {
    if (top->isDynamic())
      sendNotification(requestName(), platform::core::Body(std::make_shared<CreateJointVO>(nullptr, p, true)));
    return;
  }
  // The tap lies on a sensor that stands on an end of something (a spring's
  // handle, a rope's pin): the joint holds what lies under it, as the joint
  // command will find it, or the user is told why there is nothing to hold.
  auto under = JointUtil::getJointProUnderPoint(*space, p);
  if (!under) {
    promptNoJoint(true);
    return;
  }
  if (!under->body2->isDynamic()) {
    promptNoJoint(false);
    return;
  }
  sendNotification(requestName(), platform::core::Body(std::make_shared<CreateJointVO>(nullptr, p, true)));
}

}  // namespace mech
