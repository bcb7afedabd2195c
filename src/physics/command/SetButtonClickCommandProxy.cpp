/*
 * Turns one notification into another and does no work itself, so the handler of the second name
 * decides what happens.
 */
#include "physics/command/SetButtonClickCommandProxy.h"

#include "physics/data/AppStr.h"

namespace physics {

void SetButtonClickCommandProxy::execute(const platform::mvc::Notification& note) {
  sendNotification(AppStr::SET_BUTTON_CLICK_COMMAND, note.getBody(), note.getType());
}

}  // namespace physics
