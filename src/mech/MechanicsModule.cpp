/*
 * Answers the shell by forwarding each call to the sandbox's singletons. Nothing is cached here,
 * so every answer is the state at the moment of the call. Until MechEngine::init() has built the
 * world, worldState() returns nothing, placeViews() does nothing and moveBodies() returns false.
 */
#include "mech/MechanicsModule.h"

#include <memory>

#include "mech/MechEngine.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "mech/manager/DebugDrawView.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/util/BodyUtil.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"
#include "mech/manager/MechTouchManager.h"
#include "platform/core/Context.h"

namespace mech {

void MechanicsModule::install() {
  platform::core::Context::current().put<interfaces::IMechanicsModule>(std::make_shared<MechanicsModule>());
}

void MechanicsModule::start() { InitPhysicsEngineCommand::run(); }

std::string MechanicsModule::currentTool() const {
  return MechTouchManager::getInstance().getCurrentToolStatus();
}

std::optional<interfaces::IMechanicsModule::WorldState> MechanicsModule::worldState() const {
  auto& engine = MechEngine::getInstance();
  if (!engine.initialised()) return std::nullopt;
  WorldState state;
  state.playing = engine.play();
  state.timeMs = engine.getTimer();
  state.deviceGravity = engine.enabledDeviceGravity();
  state.forceAnalysis = engine.getEnabledForceAnalysis();
  state.debugDrawShown = engine.debugDraw && engine.debugDraw->parent() != nullptr;
  return state;
}

void MechanicsModule::placeViews() {
  auto& engine = MechEngine::getInstance();
  if (engine.initialised() && engine.viewSync) engine.viewSync->placeViews();
}

// Finds the bodies by comparing each one's view with `view`, so several bodies that share a view
// all move by (dx, dy). False means that no body had this view and nothing changed.
bool MechanicsModule::moveBodies(const platform::display::DisplayObject* view, double dx, double dy) {
  auto& engine = MechEngine::getInstance();
  if (!engine.initialised() || !view) return false;
  bool moved = false;
  for (const auto& body : engine.space().bodies()) {
    auto owner = BodyUtil::getView(*body);
    if (owner.get() != view) continue;
    body->setPosition(body->position() + platform::phys::Vec2{dx, dy});
    // The view takes its place from the body at once, so the two agree even when no frame sync
    // follows, for example while paused.
    owner->setX(body->position().x);
    owner->setY(body->position().y);
    moved = true;
  }
  return moved;
}

}  // namespace mech
