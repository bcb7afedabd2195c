/*
 * Starts a new experiment, asking first when there are unsaved changes. Both paths use the same
 * makeNew lambda, either called directly or handed to the callout as its press action.
 */
#include "physics/command/loadExperimentData/CreateNewProjectCommandProxy.h"

#include "physics/command/loadExperimentData/ConfirmCallout.h"
#include "physics/data/AppStr.h"
#include "physics/model/UnsavedChanges.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/mvc/Facade.h"

namespace physics {

void CreateNewProjectCommandProxy::execute(const platform::mvc::Notification& note) {
  auto item = note.getBody().object<ToolItemVO>();
  if (!item) return;
  // Captures nothing, so the callout can keep it after this command is gone.
  auto makeNew = [] { platform::mvc::Facade::current().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION); };
  // Nothing to lose: no question.
  if (!UnsavedChanges::any()) {
    makeNew();
    return;
  }
  ConfirmCallout::show("new", item->view, makeNew);
}

}  // namespace physics
