#include "physics/mediator/EyeAlertMediator.h"

#include "interfaces/IMechanicsModule.h"
#include "physics/model/ConfigProxy.h"
#include "platform/core/Context.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Callout.h"

namespace physics {

EyeAlertMediator::EyeAlertMediator(std::shared_ptr<EyeAlertView> view)
    : Mediator(NAME), view_(std::move(view)) {
  // Filled when made: the bus reads the rows' names before onRegister runs.
  auto config = facade().retrieveProxy<ConfigProxy>(ConfigProxy::NAME);
  if (!config) return;
  if (auto items = config->getEyeData()) view_->setData(*items);
}

void EyeAlertMediator::onRegister() {}

std::vector<std::string> EyeAlertMediator::listNotificationInterests() const {
  // The rows' own notifications: the table's command has run by the time
  // the mediator hears one, so the world already shows the new state.
  std::vector<std::string> names;
  for (const auto& row : view_->rows()) names.push_back(row->broadCastString);
  return names;
}

std::optional<bool> EyeAlertMediator::worldState(const std::string& name) {
  auto* mechanics = platform::core::Context::current().find<interfaces::IMechanicsModule>();
  auto world = mechanics ? mechanics->worldState() : std::nullopt;
  if (!world) return std::nullopt;
  if (name == "playOrPause") return world->playing;
  if (name == "useDeviceGravity") return world->deviceGravity;
  if (name == "enabelForceAnalysis") return world->forceAnalysis;
  if (name == "showDebugDrawCommand") return world->debugDrawShown;
  return std::nullopt;
}

void EyeAlertMediator::setRowSilently(QXLabelToggleSwitch& row, bool on) {
  if (row.isSelect() == on) return;
  // The row sends its notification on every change; this one only shows the state.
  std::string name = std::move(row.broadCastString);
  row.broadCastString.clear();
  row.toggleSwitch()->setSelected(on);
  row.broadCastString = std::move(name);
}

void EyeAlertMediator::syncRows() {
  for (const auto& row : view_->rows())
    if (auto state = worldState(row->broadCastString)) setRowSilently(*row, *state);
}

void EyeAlertMediator::handleNotification(const platform::mvc::Notification& note) {
  for (const auto& row : view_->rows()) {
    if (row->broadCastString != note.getName()) continue;
    if (auto state = worldState(row->broadCastString)) {
      setRowSilently(*row, *state);
    } else if (note.getBody().hasValue() && note.getBody().value().isBool()) {
      setRowSilently(*row, note.getBody().value().toBool());
    } else if (note.getBody().empty()) {
      setRowSilently(*row, !row->isSelect());  // no body: a toggle
    }
  }
}

void EyeAlertMediator::show(const std::shared_ptr<platform::display::DisplayObject>& origin) {
  if (!origin) return;
  syncRows();
  platform::ui::Callout::show(view_, origin);
}

}  // namespace physics
