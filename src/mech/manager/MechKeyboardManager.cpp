/*
 * Turns key-down events of the native stage into notifications. install() adds the listener, which
 * drops keys meant for a text input and hands the rest to onKeyDown, where the code is looked up
 * in both tables. No tool is switched directly: onKeyDown reads the active tool from
 * MechTouchManager and sends CHANGE_TOOL_STATUS_COMMAND up to twice, so the order of its sends
 * matters.
 */
#include "mech/manager/MechKeyboardManager.h"

#include "mech/manager/MechTouchManager.h"
#include "mech/model/MechStr.h"
#include "mech/model/ToolStatusStr.h"
#include "physics/PhysicsFacade.h"
#include "physics/logging/Printer.h"
#include "physics/utils/OS.h"
#include "platform/core/Context.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/ui/FocusManager.h"

namespace mech {

namespace {
constexpr int kSpace = 32, kF1 = 112, kF2 = 113, kF3 = 114, kF9 = 120;

void send(const std::string& name, const std::string& body = {}, const std::string& type = {}) {
  auto& facade = physics::PhysicsFacade::getInstance();
  if (body.empty())
    facade.sendNotification(name, {}, type);
  else
    facade.sendNotification(name, platform::core::Value(body), type);
}
}  // namespace

MechKeyboardManager& MechKeyboardManager::getInstance() {
  return platform::core::Context::current().instance<MechKeyboardManager>();
}

const std::map<int, std::string>& MechKeyboardManager::toolKeys() {
  // Letters are matched by the character code of the capital, D being 68.
  static const std::map<int, std::string> table = {
      {'D', ToolStatusStr::DRAG},     {'C', ToolStatusStr::CIRCLE},  {'R', ToolStatusStr::RECT},
      {'S', ToolStatusStr::SLICE},    {'P', ToolStatusStr::SPRING},  {'M', ToolStatusStr::MOVE},
      {'F', ToolStatusStr::FIXED},    {'B', ToolStatusStr::BEARING}, {'O', ToolStatusStr::ROPE},
      {'T', ToolStatusStr::THRUSTER}, {'Q', ToolStatusStr::ROTA},    {'L', ToolStatusStr::POLY},
      {'G', ToolStatusStr::GEAR},
  };
  return table;
}

const std::map<int, std::string>& MechKeyboardManager::notificationKeys() {
  static const std::map<int, std::string> table = {
      {kSpace, MechStr::PLAY_OR_PAUSE_COMMAND_PROXY},
      {kF1, MechStr::SHOW_DEBUG_DRAW_COMMAND},
      {kF2, MechStr::ENABLE_FORCE_ANALYSIS_COMMAND},
      {kF3, MechStr::CHNAGE_WORLD_DRAG_ENABLED},
      {kF9, MechStr::SAVE_SAPCE_DATA},
      {'W', MechStr::ADD_SKINBODY_COMMAND},
  };
  return table;
}

bool MechKeyboardManager::installsOn(const std::string& osType) {
  // Linux desktops behave as the other desktops; "windows8" (tablets) does not.
  return osType == physics::OS::MAC || osType == physics::OS::WINDOWS || osType == physics::OS::LINUX;
}

void MechKeyboardManager::install(platform::display::NativeStage* nativeStage) {
  // A null stage or another platform leaves installed_ false, so a later call can still succeed.
  // After a success, further calls stop here; a second listener would send every notification
  // twice.
  if (installed_ || !nativeStage || !installsOn(physics::OS::osType())) return;
  installed_ = true;
  tools_ = toolKeys();
  notes_ = notificationKeys();
  std::weak_ptr<int> alive = alive_;
  nativeStage->addEventListener(platform::display::KeyboardEvent::KEY_DOWN, [this, alive](auto& e) {
    if (alive.expired()) return;
    auto* key = dynamic_cast<platform::display::KeyboardEvent*>(&e);
    if (!key) return;
    // A key typed into a text input (a title, a value in a panel) belongs to
    // the input, whatever order the listeners were added in.
    if (platform::ui::FocusManager::instance().hasTextFocus()) return;
    // An exception from onKeyDown is logged here instead of reaching the stage's dispatch;
    // whatever that key had still to send is skipped.
    try {
      onKeyDown(key->keyCode());
    } catch (const std::exception& ex) {
      physics::Printer::print("MechKeyboardManager", "key failed", std::string(ex.what()));
    }
  });
}

void MechKeyboardManager::onKeyDown(int keyCode) {
  if (!installed_) return;
  const auto tool = tools_.find(keyCode);
  const auto note = notes_.find(keyCode);
  if (note != notes_.end()) send(note->second);

  // Read after the notification: Space may have switched drag and move.
  auto& touch = MechTouchManager::getInstance();
  const std::string current = touch.getCurrentToolStatus();
  // Q goes to the else branch: pressed under another tool, it makes that tool let go with "no2"
  // before the rotation tool is chosen below.
  if (tool != tools_.end() && tool->second != ToolStatusStr::ROTA) {
    if (current == ToolStatusStr::ROTA) send(MechStr::CHANGE_TOOL_STATUS_COMMAND, ToolStatusStr::ROTA, "no");
  } else if (current != ToolStatusStr::ROTA && !current.empty()) {
    send(MechStr::CHANGE_TOOL_STATUS_COMMAND, current, "no2");
  }

  // R during rotation sends "rota" with "no", then the rectangle tool with an empty type; under
  // the circle tool it sends only the latter.
  if (tool != tools_.end()) send(MechStr::CHANGE_TOOL_STATUS_COMMAND, tool->second);
}

}  // namespace mech
