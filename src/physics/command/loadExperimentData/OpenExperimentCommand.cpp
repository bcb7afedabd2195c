#include "physics/command/loadExperimentData/OpenExperimentCommand.h"

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/UnsavedChanges.h"
#include "platform/mvc/Facade.h"

namespace physics {

void OpenExperimentCommand::execute(const platform::mvc::Notification& note) {
  std::optional<ExperimentData> record;
  if (auto shared = note.getBody().object<ExperimentData>())
    record = *shared;
  else
    record = ExperimentData::fromValue(note.getBody().value());
  auto proxy = facade().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME);
  if (!record || !proxy) {
    Printer::print("OpenExperimentCommand", "no experiment to open");
    return;
  }
  proxy->undoArray = record->undoArray;
  proxy->restoreArray = record->restoreArray;
  proxy->undoArrayShift = record->undoArrayShift;
  proxy->baseHistoryOn(record->equipmentShellDataArray);
  // The name becomes a file name at the next save: one from a file is used
  // only when it is one this program makes.
  if (ExperimentData::isValidName(record->name))
    ExperimentData::setNAME(record->name);
  else
    ExperimentData::setNAME(ExperimentData::newName(), false);
  sendNotification(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION, record->equipmentShellDataArray);
  UnsavedChanges::clear();
  // The tool bar's undo and redo items follow the opened history at once.
  sendNotification(AppStr::REDO_UNDO_DATE_UPDATE);
}

}  // namespace physics
