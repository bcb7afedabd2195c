#pragma once
// UndoRestoreCommand ("UNDO_RESTORE_COMMAND"): records a scene snapshot (type
// "SAVE_RESTORE_UNDO", the snapshot as body), undoes ("UNDO") or redoes
// ("RESTORE") one step of the history in "physicsDataProxy", and tells the
// bench what to show with "REDO_UNDO_DATE_UPDATE".

#include "platform/mvc/Command.h"

namespace physics {

class UndoRestoreCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
