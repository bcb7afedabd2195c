/*
 * Gathers one ExperimentData record from several sources: the scene from the bench's mediator, the
 * texts and picture from the notification body, the history from the data proxy and the name from
 * ExperimentData. The proxy then saves it under the user's id, or under 0 without user data.
 */
#include "physics/command/loadExperimentData/SaveExperimentCommand.h"

#include <optional>

#include "physics/command/loadExperimentData/ExperimentPrompts.h"
#include "physics/command/loadExperimentData/IEquipmentShellDataArraySource.h"
#include "physics/data/UserData.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/Locale.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/UnsavedChanges.h"
#include "physics/view/IBenchMediator.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Mediator.h"

namespace physics {

using platform::core::Value;

void SaveExperimentCommand::execute(const platform::mvc::Notification& note) {
  auto proxy = facade().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME);
  if (!proxy) return;
  // Defaults are set only where the proxy has no callback, so one installed earlier stays in use.
  // They remain on the proxy after this command ends.
  if (!proxy->onSaveFailed) proxy->onSaveFailed = [](const std::string&) { ExperimentPrompts::saveFailed(); };
  if (!proxy->onSaved) proxy->onSaved = [](const std::string& title) { ExperimentPrompts::saved(title); };
  // The bench's mediator answers the scene; another bench stands in through
  // IEquipmentShellDataArraySource.
  auto mediator = facade().retrieveMediator(IBenchMediator::NAME);
  std::optional<Value> scene;
  // A null mediator fails both casts and leaves the scene unset, which the check below reports.
  if (auto body = std::dynamic_pointer_cast<BodyMediator>(mediator))
    scene = body->getEquipmentShellDataArray();
  else if (auto source = std::dynamic_pointer_cast<IEquipmentShellDataArraySource>(mediator))
    scene = source->getEquipmentShellDataArray();
  if (!scene) {
    // Without the bench there is nothing true to write: say so rather than
    // store an empty experiment under its name.
    if (proxy->onSaveFailed) proxy->onSaveFailed("no bench to save");
    return;
  }
  const Value& form = note.getBody().value();
  ExperimentData record;
  // A field that is not a string becomes empty text and does not stop the save.
  record.content = form["contentString"].isString() ? form["contentString"].asString() : std::string();
  record.title = form["titleString"].isString() ? form["titleString"].asString() : std::string();
  record.date = ExperimentData::today(Locale::TYPE());
  const Value& picture = form["bitmapDataByteArray"];
  const int w = form["bitmapWidth"].toInt(), h = form["bitmapHeight"].toInt();
  // The picture is taken only when its length fits its size at four bytes per pixel: 100 × 50
  // needs 20000 bytes. The sign tests come first because a negative size would turn into a huge
  // one in the cast, and the casts keep the product from overflowing int. A picture that does not
  // fit is left out and the rest is still saved.
  if (picture.isByteArray() && w > 0 && h > 0 &&
      picture.asBytes().size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
    record.bitmapDataByteArray = picture.asBytes();
    record.bitmapWidth = w;
    record.bitmapHeight = h;
  }
  record.name = ExperimentData::NAME();
  // Assigned without a move, because the proxy goes on using its history for undo and redo.
  record.restoreArray = proxy->restoreArray;
  record.undoArray = proxy->undoArray;
  record.undoArrayShift = proxy->undoArrayShift;
  record.equipmentShellDataArray = std::move(*scene);
  auto user = UserData::getInstance();
  // A save the proxy turns down keeps the changes marked as unsaved.
  if (proxy->saveExperimentData(record, user ? user->userid : 0)) UnsavedChanges::clear();
}

}  // namespace physics
