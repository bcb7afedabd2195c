/*
 * Fills the resource manager with the built-in mechanics clips and fetches sounds from it. A clip
 * goes from its embedded bytes through SoundEngine's decoder into RManager. This class keeps no
 * sound itself, so getSound is a plain lookup there.
 */
#include "mech/manager/SoundManager.h"

#include <cstdint>
#include <span>

#include "assets/EmbeddedAssets.h"
#include "mech/SoundStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "platform/core/Context.h"
#include "platform/runtime/SoundEngine.h"

namespace mech {

SoundManager& SoundManager::getInstance() {
  return platform::core::Context::current().instance<SoundManager>();
}

SoundManager::SoundManager() {
  // Each SoundStr name serves both as the registered name and as the key of the embedded clip.
  for (const char* name : {SoundStr::TICKER_TIMER_SOUND, SoundStr::NEWTON_BALL_SOUND,
                           SoundStr::AIR_TRACK_SOUND, SoundStr::COM_TIMER_NEW})
    addSound(name, name);
}

std::shared_ptr<physics::QXSound> SoundManager::getSound(const std::string& name) {
  return physics::RManager::getInstance().getSound(name);
}

void SoundManager::addSound(const std::string& name, const std::string& clip) {
  auto bytes = assets::EmbeddedAssets::sound(clip);
  if (!bytes) {
    physics::Printer::print("SoundManager", "no built-in clip " + clip);
    return;
  }
  auto sound = platform::runtime::SoundEngine::instance().load(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  // A clip that loads but has no length counts as undecodable, so no empty sound is registered
  // under the name.
  if (!sound || sound->lengthMs() <= 0) {
    physics::Printer::print("SoundManager", "clip " + clip + " does not decode");
    return;
  }
  physics::RManager::getInstance().addSound(name, std::move(sound));
}

}  // namespace mech
