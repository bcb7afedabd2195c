#include "physics/command/loadExperimentData/UndoRestoreCommand.h"

#include "physics/data/AppStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/UnsavedChanges.h"
#include "platform/core/RecordSharing.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::core::RecordSharing;
using platform::core::Value;

namespace {

Value stats(const char* label) {
  Value body = Value::object();
  body["command"] = "btnclick_elec2";
  body["label"] = label;
  return body;
}

}  // namespace

void UndoRestoreCommand::execute(const platform::mvc::Notification& note) {
  auto proxy = facade().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME);
  if (!proxy) return;
  const std::string& type = note.getType();
  if (type == AppStr::SAVE_RESTORE_UNDO) {
    // A new change ends every redo; a full history pushes its oldest state
    // out as the base the last undo returns to. The base stays otherwise:
    // it is where the user started, which a new change does not alter.
    if (!note.getBody().value().isArray()) return;  // a snapshot is an array of records
    // Records the touch left as they were are held once with the step
    // before; shared records then compare at once, so finding out whether
    // anything changed does not compare the whole bench a second time.
    const Value& last = proxy->undoArray.empty() ? proxy->undoArrayShift : proxy->undoArray.back();
    Value snapshot = RecordSharing::shareUnchanged(note.getBody().value(), last);
    // A step that changes nothing (a tap on the empty bench) is no step.
    if (last == snapshot) return;
    UnsavedChanges::note();
    proxy->restoreArray.clear();
    proxy->undoArray.push_back(std::move(snapshot));
    if (proxy->undoArray.size() > ExperimentData::kHistoryLimit) {
      proxy->undoArrayShift = std::move(proxy->undoArray.front());
      proxy->undoArray.erase(proxy->undoArray.begin());
    }
    sendNotification(AppStr::REDO_UNDO_DATE_UPDATE);
  } else if (type == AppStr::UNDO) {
    if (proxy->undoArray.empty()) return;
    UnsavedChanges::note();
    sendNotification(AppStr::SEND_STATS, stats("后退"));
    proxy->restoreArray.push_back(std::move(proxy->undoArray.back()));
    proxy->undoArray.pop_back();
    if (!proxy->undoArray.empty())
      sendNotification(AppStr::REDO_UNDO_DATE_UPDATE, proxy->undoArray.back(), AppStr::UNDO);
    else if (!proxy->undoArrayShift.isNull())
      sendNotification(AppStr::REDO_UNDO_DATE_UPDATE, proxy->undoArrayShift, AppStr::UNDO);
    else
      sendNotification(AppStr::REDO_UNDO_DATE_UPDATE, {}, AppStr::UNDO);
  } else if (type == AppStr::RESTORE) {
    if (proxy->restoreArray.empty()) return;
    UnsavedChanges::note();
    sendNotification(AppStr::SEND_STATS, stats("撤销"));
    proxy->undoArray.push_back(std::move(proxy->restoreArray.back()));
    proxy->restoreArray.pop_back();
    sendNotification(AppStr::REDO_UNDO_DATE_UPDATE, proxy->undoArray.back(), AppStr::RESTORE);
  }
}

}  // namespace physics
