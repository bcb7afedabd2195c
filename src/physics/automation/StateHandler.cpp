/*
 * Collects the application's state into one JSON object. describe starts with null for what may be
 * unknown, then fills in the popups, the history depths and the mechanics module's values as far
 * as each source exists. A null therefore means that the source was absent or had nothing to tell.
 */
#include "physics/automation/StateHandler.h"

#include "interfaces/IMechanicsModule.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/PhysicsBridge.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/ui/Callout.h"

namespace physics::automation {

using platform::runtime::automation::AutomationServer;

namespace {

// The apparatus popups (in callouts on the stage) and the bench's own
// property panel, by class name, after the modal layers' popups.
void addBenchPopups(nlohmann::json& names) {
  if (auto* stage = AppStr::gpuStage()) {
    for (const auto& child : stage->children()) {
      auto callout = std::dynamic_pointer_cast<platform::ui::Callout>(child);
      // Closed callouts and those without content are passed over; the name listed is the
      // content's class, not the callout's.
      if (callout && callout->isOpen() && callout->content()) names.push_back(callout->content()->className());
    }
  }
  auto bench = std::dynamic_pointer_cast<BodyView>(PhysicsBridge::getContainerView());
  // The panel can exist without being shown, so it counts only while its parent is the bench
  // itself.
  if (bench && bench->minSet && bench->minSet->propertyView().parent() == bench.get())
    names.push_back(bench->minSet->propertyView().className());
}

}  // namespace

nlohmann::json StateHandler::describe() {
  // Each inner pair starts with a text, which makes the JSON library build an object here and not
  // an array.
  nlohmann::json state = {
      {"tool", nullptr},
      {"paused", nullptr},
      {"time", nullptr},
      {"undo", nullptr},
      {"redo", nullptr},
      {"H", AppStr::H()},
      {"popups", ModalLayers::top() ? nlohmann::json(ModalLayers::openNames()) : nlohmann::json()}};
  // Without a top modal layer popups is null, not an empty list, and the bench's popups are then
  // left out too.
  if (state["popups"].is_array()) addBenchPopups(state["popups"]);
  // The history's depths: recorded states, and undone states waiting for redo.
  if (auto history = PhysicsFacade::getInstance().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME)) {
    state["undo"] = history->undoArray.size();
    state["redo"] = history->restoreArray.size();
  }
  auto* mechanics = platform::core::Context::current().find<interfaces::IMechanicsModule>();
  // Leaves tool, paused and time null, while the undo and redo depths are already filled in.
  if (!mechanics) return state;
  // An empty tool name is reported as null, not as an empty text.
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
