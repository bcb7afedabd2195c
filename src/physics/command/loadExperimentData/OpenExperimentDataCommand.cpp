#include "physics/command/loadExperimentData/OpenExperimentDataCommand.h"

#include <filesystem>

#include "physics/command/loadExperimentData/ExperimentPrompts.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/UnsavedChanges.h"
#include "platform/core/Context.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/Files.h"

namespace physics {

namespace {
struct OpenFailurePrompt {
  std::function<void(const std::string&)> show = [](const std::string&) { ExperimentPrompts::openFailed(); };
};
}  // namespace

std::string OpenExperimentDataCommand::whyNotOpened(const std::string& path) {
  if (path.empty()) return "missing";
  // Asked of the file's kind, never by opening it: a FIFO opened to see
  // whether it reads would wait for a writer.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "missing";
  if (!std::filesystem::is_regular_file(status)) return "unreadable";
  auto read = platform::runtime::IoResult::success();
  if (!platform::runtime::Files::read(path, &read) && !read) return "unreadable";
  return "wrong format";
}

std::function<void(const std::string&)>& OpenExperimentDataCommand::failurePrompt() {
  return platform::core::Context::current().instance<OpenFailurePrompt>().show;
}

void OpenExperimentDataCommand::execute(const platform::mvc::Notification& note) {
  const auto& body = note.getBody().value();
  std::shared_ptr<ExperimentData> record;
  if (body.isString()) record = PhysicsDataProxy::loadExperimentData(body.asString());
  if (!record) {
    const std::string path = body.isString() ? body.asString() : std::string();
    Printer::print("OpenExperimentDataCommand", "not opened", path, whyNotOpened(path));
    Printer::print(WRONG_FORMAT);
    if (auto& prompt = failurePrompt()) prompt(body.isString() ? body.asString() : std::string());
    return;
  }
  sendNotification(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION, record->equipmentShellDataArray);
  // The file is where the user starts, whatever the bench held before: undo
  // goes back to it and no further (a history kept from before would lead
  // past it, to a bench the opened one replaced).
  if (auto proxy = facade().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME)) {
    proxy->disposeRestoreArrayAndUndoArray();
    proxy->baseHistoryOn(record->equipmentShellDataArray);
  }
  UnsavedChanges::clear();
  // The tool bar's undo and redo items follow the new history at once.
  sendNotification(AppStr::REDO_UNDO_DATE_UPDATE);
}

}  // namespace physics
