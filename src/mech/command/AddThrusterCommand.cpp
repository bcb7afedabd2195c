/*
 * Finds the topmost body under the requested point and attaches a thruster to it through its view.
 * Each unsuitable target ends the command silently, before anything has been changed.
 */
#include "mech/command/AddThrusterCommand.h"

#include "interfaces/IJoint.h"
#include "mech/MechEngine.h"
#include "mech/base/MechanicsBase.h"
#include "mech/model/MechStr.h"
#include "mech/model/ThrusterObj.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

void AddThrusterCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  if (!engine.initialised()) return;
  const auto& request = note.getBody().value();
  const double x = request["v2"]["x"].toNumber(), y = request["v2"]["y"].toNumber();
  // A NaN or infinite coordinate would otherwise reach the body search and the anchor.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const bool follow = request["follow"].isBool() && request["follow"].toBool();

  auto body = BodyUtil::getTopBodyUnderPoint(engine.space(), {x, y});
  if (!body || body->isStatic() || !body->isDynamic()) return;
  auto view = BodyUtil::getView(*body);
  if (dynamic_cast<interfaces::IJoint*>(view.get()) || dynamic_cast<ThrusterSensor*>(view.get())) return;
  // Kept in the body's own coordinates, so the anchor stays on the same spot of the body as it
  // moves and turns.
  const auto anchor = body->worldPointToLocal({x, y});
  auto holder = std::dynamic_pointer_cast<MechanicsBase>(view);
  if (!holder) return;
  if (auto* sensor = dynamic_cast<interfaces::ISensor*>(view.get()); sensor && sensor->sensorEnabled())
    return;

  holder->addThruster(ThrusterObj::create(body, anchor, follow));
  // Sent after the thruster is attached, so that its handlers find it on the holder.
  sendNotification(MechStr::SAVE_SAPCE_DATA);
}

}  // namespace mech
