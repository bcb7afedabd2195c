/*
 * Reads and clears the state of a platform login: an id in a slot of the current context and two
 * flags in an object shared through AppStr. Nothing here sets the flags to true. hideLoading acts
 * only when both are set, while end clears them unconditionally.
 */
#include "physics/model/PlatformLogin.h"

#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/Context.h"

namespace physics {

using platform::core::Value;

namespace {
// The id outlives end() and fail(), which touch the flags only.
struct PlatformSlot {
  int id = 0;
};
PlatformSlot& platformSlot() { return platform::core::Context::current().instance<PlatformSlot>(); }
}  // namespace

int PlatformLogin::platformId() { return platformSlot().id; }
void PlatformLogin::setPlatformId(int id) { platformSlot().id = id; }

void PlatformLogin::hideLoading() {
  Value& flags = AppStr::threeLoginObj();
  if (!flags["isLogin"].toBool() || !flags["showLoading"].toBool()) return;
  flags["isLogin"] = false;
  flags["showLoading"] = false;
  AlertViewCommand::hide();
}

bool PlatformLogin::running() { return AppStr::threeLoginObj()["isLogin"].toBool(); }

void PlatformLogin::end() {
  Value& flags = AppStr::threeLoginObj();
  flags["isLogin"] = false;
  flags["showLoading"] = false;
  AlertViewCommand::hide();
}

void PlatformLogin::fail(const std::string& message) {
  // Comes first because it hides the current alert; called after the popup, it would hide the
  // failure prompt instead.
  end();
  AlertViewCommand::popUpPrompts(
      message.empty() ? Locale::getInstance().getProperty("login_failed") : message, 1000,
      AlertIconAssets::failureFace());
}

}  // namespace physics
