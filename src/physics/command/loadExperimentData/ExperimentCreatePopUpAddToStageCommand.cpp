/*
 * Looks up the stored record of the current experiment by user id and name, then copies its texts
 * into the form.
 */
#include "physics/command/loadExperimentData/ExperimentCreatePopUpAddToStageCommand.h"

#include "physics/command/loadExperimentData/IExperimentCreateForm.h"
#include "physics/data/UserData.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/mvc/Facade.h"

namespace physics {

void ExperimentCreatePopUpAddToStageCommand::execute(const platform::mvc::Notification& note) {
  auto form = note.getBody().object<IExperimentCreateForm>();
  if (!form) return;
  // Stays null without a proxy; both inputs are still set, so no earlier text remains in the form.
  std::shared_ptr<ExperimentData> saved;
  // Id 0 stands for no user data here and in SaveExperimentCommand, so both address the same
  // records.
  auto user = UserData::getInstance();
  if (auto proxy = facade().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME))
    saved = proxy->getExperimentData(user ? user->userid : 0, ExperimentData::NAME());
  form->setTitleInputText(saved ? saved->title : std::string());
  form->setContextInputText(saved ? saved->content : std::string());
}

}  // namespace physics
