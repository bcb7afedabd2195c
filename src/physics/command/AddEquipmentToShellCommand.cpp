/*
 * Turns a notification into a bench request. The body is either a ready AddEquipmentVO or a plain
 * record converted to one; its optional fields then get their defaults as they are copied into the
 * bench's options. The bench adds the apparatus by name or by instance, and the undo snapshot
 * follows only if that gave a shell.
 */
#include "physics/command/AddEquipmentToShellCommand.h"

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/vo/AddEquipmentVO.h"
#include "platform/mvc/Facade.h"

namespace physics {

namespace {

using platform::core::Value;

std::optional<platform::display::Point> pointOf(const Value& v) {
  // Both coordinates must be numbers; half a point counts as no point.
  if (!v.isObject() || !v["x"].isNumber() || !v["y"].isNumber()) return std::nullopt;
  return platform::display::Point{v["x"].toNumber(), v["y"].toNumber()};
}

std::optional<bool> flagOf(const Value& v) {
  if (!v.isBool()) return std::nullopt;
  return v.toBool();
}

// A request sent as a plain object (the toolbox, the automation's notify):
// the same keys, points as {x, y}; null and mistyped keys count as absent.
AddEquipmentVO fromValue(const Value& record) {
  // `instance` is not filled from a record, so a plain request can pick an apparatus only by its
  // definitionName.
  AddEquipmentVO vo;
  if (!record.isObject()) return vo;
  if (record["definitionName"].isString()) vo.definitionName = record["definitionName"].toString();
  vo.footholdGlobalPoint = pointOf(record["footholdGlobalPoint"]);
  if (record["dragDistance"].isNumber()) vo.dragDistance = record["dragDistance"].toNumber();
  vo.playSound = flagOf(record["playSound"]);
  vo.isCreateNew = flagOf(record["isCreateNew"]);
  vo.dragPivotP = pointOf(record["dragPivotP"]);
  vo.saveData = flagOf(record["saveData"]).value_or(true);
  vo.keepWithinReach = flagOf(record["keepWithinReach"]).value_or(false);
  return vo;
}

}  // namespace

void AddEquipmentToShellCommand::execute(const platform::mvc::Notification& note) {
  auto bench = std::dynamic_pointer_cast<BodyMediator>(facade().retrieveMediator(BodyMediator::NAME));
  if (!bench) {
    Printer::print("AddEquipmentToShellCommand", "no bench to add to");
    return;
  }
  // A typed request is tried first; a body holding neither form ends the command without adding
  // anything.
  AddEquipmentVO request;
  if (auto vo = note.getBody().object<AddEquipmentVO>())
    request = *vo;
  else if (note.getBody().hasValue())
    request = fromValue(note.getBody().value());
  else
    return;

  BenchScene::AddOptions options;
  options.footholdGlobalPoint = request.footholdGlobalPoint;
  // Absent counts as a real drag: the request's own point is used.
  options.dragDistance = request.dragDistance.value_or(0);
  // Optional flags keep "not given" apart from false: an absent playSound plays the sound, an
  // explicit false does not.
  options.playSound = request.playSound.value_or(true);
  options.isCreateNew = request.isCreateNew.value_or(true);
  options.dragPivotP = request.dragPivotP;
  options.keepWithinReach = request.keepWithinReach;

  // A name takes precedence; the instance is used only when the name is empty.
  std::shared_ptr<EquipmentShell> shell = !request.definitionName.empty()
                                              ? bench->addEquipmentShell(request.definitionName, options)
                                              : bench->addEquipmentShell(request.instance, options);
  // Recorded after the add, so the snapshot includes the new apparatus.
  if (shell && shell->getAllowSaveData() && request.saveData) bench->recordSnapshot();
}

}  // namespace physics
