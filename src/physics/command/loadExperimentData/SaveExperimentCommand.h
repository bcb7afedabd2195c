#pragma once
// SaveExperimentCommand ("SAVE_EXPERIMENT_COMMAND"): saves the bench as the
// current experiment. The body is the save form's record {titleString,
// contentString, bitmapDataByteArray, bitmapWidth, bitmapHeight}; the scene
// snapshot comes from the bench mediator ("BodyMediator", an
// IEquipmentShellDataArraySource) and the history from "physicsDataProxy".
// The file is written 10 ms later; a save that cannot be made reports
// through the proxy's failure prompt, never silently.

#include "platform/mvc/Command.h"

namespace physics {

class SaveExperimentCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
