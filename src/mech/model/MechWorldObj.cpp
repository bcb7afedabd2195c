/*
 * Turns the engine's world switches and gravity into a scene record and back. Reading takes the
 * values straight from the engine, while restoring only sends facade notifications and leaves the
 * change to their handlers.
 */
#include "mech/model/MechWorldObj.h"

#include "mech/MechEngine.h"
#include "mech/command/RegisterCommandManager.h"
#include "mech/model/MechStr.h"
#include "physics/PhysicsFacade.h"
#include "physics/utils/ClassRegister.h"
#include "platform/phys/World.h"

namespace mech {

void MechWorldObj::registerClass() {
  auto& reg = physics::ClassRegister::getInstance();
  // Calling this again changes nothing once the class is entered.
  if (reg.has(physics::ClassRole::SceneDataProvider, kClassName)) return;
  reg.add<interfaces::IExtraData, MechWorldObj>(physics::ClassRole::SceneDataProvider);
}

platform::core::Value MechWorldObj::getData() {
  using platform::core::Value;
  auto& engine = MechEngine::getInstance();
  Value record = Value::object();
  record["useForceAnalysis"] = engine.getEnabledForceAnalysis();
  record["useAirFriction"] = engine.initialised() && engine.getWorldDragEnabled();
  Value gravity = Value::object(RegisterCommandManager::kVec2Alias);
  // Before initialisation the space is not asked: gravity comes from the engine's own field, and
  // air friction above reads as off.
  const platform::phys::Vec2 g = engine.initialised() ? engine.space().gravity() : engine.gravity;
  gravity["x"] = g.x * kGravityToMs2;
  gravity["y"] = g.y * kGravityToMs2;
  record["gravity"] = gravity;
  record["classType"] = kClassName;
  return record;
}

void MechWorldObj::setData(const platform::core::Value& record) {
  auto& facade = physics::PhysicsFacade::getInstance();
  // A missing switch reads as off rather than as a toggle.
  facade.sendNotification(MechStr::ENABLE_FORCE_ANALYSIS_COMMAND, record["useForceAnalysis"].toBool());
  facade.sendNotification(MechStr::CHNAGE_WORLD_DRAG_ENABLED, record["useAirFriction"].toBool());
  const auto& y = record["gravity"]["y"];
  // Sent in m/s² as saved, not converted back to units. Without a numeric y nothing is sent.
  if (y.isNumber()) facade.sendNotification(MechStr::SET_GRAVITY_COMMAND, y.toNumber());
}

}  // namespace mech
