/*
 * Takes the tool item from the notification's body and passes its view to the registered eye-menu
 * mediator; if either is missing, nothing is shown.
 */
#include "physics/command/PopupEyeAlertViewCommand.h"

#include "physics/mediator/EyeAlertMediator.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/mvc/Facade.h"

namespace physics {

void PopupEyeAlertViewCommand::execute(const platform::mvc::Notification& note) {
  auto item = note.getBody().object<ToolItemVO>();
  auto menu = facade().retrieveMediator<EyeAlertMediator>(EyeAlertMediator::NAME);
  if (item && menu) menu->show(item->view);
}

}  // namespace physics
