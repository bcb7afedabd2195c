#pragma once
// MechKeyboardManager: the desktop shortcuts of the sandbox. Made once by the
// mechanics start; on the desktops ("mac", "windows", "linux") it fills its
// two tables and listens to the key presses of the native stage: a letter
// chooses a tool, Space, F1, F2, F3, F9 and W send the world switches, and
// any key, unless the rotation tool is active, lets go of the body the drag
// tool holds. Keys typed into a focused text input are the input's own and
// trigger nothing here. On other platforms it does nothing.

#include <map>
#include <memory>
#include <string>

#include "platform/display/NativeStage.h"

namespace mech {

class MechKeyboardManager {
 public:
  // The manager of the current program (none is listening until install()).
  static MechKeyboardManager& getInstance();

  // Key codes (the lab's numbering) → the tool they choose.
  static const std::map<int, std::string>& toolKeys();
  // Key codes → the notification they send, without body and type.
  static const std::map<int, std::string>& notificationKeys();
  // True on the platforms that get the shortcuts.
  static bool installsOn(const std::string& osType);

  // On a desktop (the platform id `OS::osType()`), fills the tables and
  // listens to the key-down events of `nativeStage` (null: nothing). Once only.
  void install(platform::display::NativeStage* nativeStage);
  // Whether the tables are filled and the keys heard.
  bool installed() const { return installed_; }

  // What one key press does (the listener calls it): the notification of
  // the key; then, for a tool key other than Q while rotating, the rotation
  // ends ("rota" with type "no"), and for any other key while not rotating,
  // the current tool lets go ("no2"); last the tool key's full switch.
  void onKeyDown(int keyCode);

 private:
  bool installed_ = false;
  std::map<int, std::string> tools_, notes_;
  // Listeners hold this weakly: a manager gone with its program leaves
  // listeners that do nothing (the native stage may outlive it).
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mech
