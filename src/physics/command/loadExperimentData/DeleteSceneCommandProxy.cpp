/*
 * Leaves the clearing of the bench to a callout's button: execute only asks the question, and both
 * notifications go out when the button is pressed.
 */
#include "physics/command/loadExperimentData/DeleteSceneCommandProxy.h"

#include "physics/command/loadExperimentData/ConfirmCallout.h"
#include "physics/data/AppStr.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/mvc/Facade.h"

namespace physics {

void DeleteSceneCommandProxy::execute(const platform::mvc::Notification& note) {
  auto item = note.getBody().object<ToolItemVO>();
  if (!item) return;
  ConfirmCallout::show("clear", item->view, [] {
    // Fetched at press time, because the lambda captures nothing and runs after execute has
    // returned.
    auto& bus = platform::mvc::Facade::current();
    bus.sendNotification(AppStr::CLEAR_PROJECT_NOTIFICATION);
    platform::core::Value stats = platform::core::Value::object();
    stats["command"] = "btnclick_elec2";
    stats["label"] = "清空";
    bus.sendNotification(AppStr::SEND_STATS, stats);
  });
}

}  // namespace physics
