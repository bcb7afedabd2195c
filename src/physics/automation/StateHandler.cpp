#include "physics/automation/StateHandler.h"

#include "interfaces/IMechanicsModule.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/core/Context.h"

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
  auto* mechanics = platform::core::Context::current().find<interfaces::IMechanicsModule>();
  if (!mechanics) return state;
  if (auto tool = mechanics->currentTool(); !tool.empty()) state["tool"] = tool;
  if (auto world = mechanics->worldState()) {
    state["paused"] = !world->playing;
    state["time"] = world->timeMs;
  }
  return state;
}

void StateHandler::install(AutomationServer& server) {
  server.registerHandler(
      "state", [](const AutomationServer::Json&, AutomationServer::Reply reply) { reply.ok(describe()); });
}

}  // namespace physics::automation
