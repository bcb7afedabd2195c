/*
 * Describes the bench by one of two routes: a BodyView gives its own shell data, any other view
 * has its equipment container read by BodyView::snapshotOf.
 */
#include "physics/automation/SceneHandler.h"

#include "physics/PhysicsBridge.h"
#include "physics/view/equipment/BodyView.h"

namespace physics::automation {

nlohmann::json SceneHandler::describe() {
  if (auto bench = std::dynamic_pointer_cast<BodyView>(PhysicsBridge::getContainerView()))
    return bench->getEquipmentShellDataArray().toJson();
  // A bench of another kind (or none): the shells of its equipment container.
  auto view = PhysicsBridge::getContainerView();
  // Asked for only when there is a view, because the bridge logs a line when it has no container
  // to give.
  auto container = view ? PhysicsBridge::getEquipmentShellConatiner() : nullptr;
  return container ? BodyView::snapshotOf(*container).toJson() : nlohmann::json::array();
}

void SceneHandler::install(platform::runtime::automation::AutomationServer& server) {
  server.registerHandler(
      "scene", [](const nlohmann::json&, platform::runtime::automation::AutomationServer::Reply reply) {
        reply.ok({{"scene", describe()}});
      });
}

}  // namespace physics::automation
