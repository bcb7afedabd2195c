/*
 * Places a spring by asking for it rather than building it: the anchors become world points,
 * travel with the settings in one shared request object, and the finished joint is read back from
 * that same object. The command therefore has to run to its end inside sendNotification.
 */
#include "mech/joint/QXSpringUtil.h"

#include <cmath>

#include "mech/joint/CreateJointVO.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/model/MechStr.h"
#include "physics/PhysicsFacade.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<QXSpringJoint> QXSpringUtil::createSpring(const std::shared_ptr<platform::phys::Body>& body1,
                                                          const std::shared_ptr<platform::phys::Body>& body2,
                                                          Vec2 anchor1, Vec2 anchor2, double frequency,
                                                          double damping, bool allowFrameworkSave) {
  auto toWorld = [](const std::shared_ptr<platform::phys::Body>& b, Vec2 a) {
    // Without a body the anchor is taken as a world point already.
    return b ? b->localPointToWorld(a) : a;
  };
  const Vec2 p1 = toWorld(body1, anchor1), p2 = toWorld(body2, anchor2);
  JointProVO jp(body1, body2, p1, p2);
  jp.property = platform::core::Value::object();
  // Cuts toward zero, so 1.9 becomes 1 and 0.5 becomes 0.
  jp.property["frequency"] = std::trunc(frequency);
  jp.property["damping"] = damping;
  auto vo = std::make_shared<CreateJointVO>();
  vo->jp = jp;
  vo->allowFrameworkSave = allowFrameworkSave;
  // Ends 95 px apart give 9 zigzags; under 10 px gives 0, and the view then draws no coil.
  vo->userData.count = int(std::floor(distance(p1, p2) / 10));
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::CREATE_SPRING_JOINT_COMMAND,
                                                         platform::core::Body(vo));
  // Null when no joint was put into the request or it is of another type.
  return std::dynamic_pointer_cast<QXSpringJoint>(vo->userData.joint);
}

}  // namespace mech
