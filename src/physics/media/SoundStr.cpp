/*
 * Loads the effects of kAll in order and hands each to the manager.
 */
#include "physics/media/SoundStr.h"

#include "physics/logging/Printer.h"
#include "physics/manager/IRManager.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/SoundEngine.h"

namespace physics {

void SoundStr::storeAll(IRManager& manager) {
  auto& engine = platform::runtime::SoundEngine::instance();
  const auto& app = platform::runtime::AppFolders::instance().app();
  for (const char* name : kAll) {
    auto sound = engine.loadEffect(app, name);
    if (!sound || sound->empty()) Printer::print("SoundStr", std::string("no sound sounds/") + name + ".mp3");
    // Runs after a failed load too, so one missing file does not hold back the effects behind it.
    manager.addSound(name, sound);
  }
}

}  // namespace physics
