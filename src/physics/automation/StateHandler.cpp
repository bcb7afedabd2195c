#include "physics/automation/StateHandler.h"

#include "mech/MechEngine.h"
#include "mech/manager/MechTouchManager.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/popup_view/ModalLayers.h"

namespace physics::automation {

using platform::runtime::automation::AutomationServer;

nlohmann::json StateHandler::describe() {
  nlohmann::json state = {
      {"tool", nullptr},
      {"paused", nullptr},
      {"time", nullptr},
      {"undo", nullptr},
      {"redo", nullptr},
      {"H", AppStr::H},
      {"popups", ModalLayers::top() ? nlohmann::json(ModalLayers::openNames()) : nlohmann::json()}};
  // The history's depths: recorded states, and undone states waiting for redo.
  if (auto history = PhysicsFacade::getInstance().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME)) {
    state["undo"] = history->undoArray.size();
    state["redo"] = history->restoreArray.size();
  }
  if (auto tool = mech::MechTouchManager::getInstance().getCurrentToolStatus(); !tool.empty()) state["tool"] = tool;
  auto& engine = mech::MechEngine::getInstance();
  if (engine.initialised()) {
    state["paused"] = !engine.play();
    state["time"] = engine.getTimer();
  }
  return state;
}

void StateHandler::install(AutomationServer& server) {
  server.registerHandler(
      "state", [](const AutomationServer::Json&, AutomationServer::Reply reply) { reply.ok(describe()); });
}

}  // namespace physics::automation
