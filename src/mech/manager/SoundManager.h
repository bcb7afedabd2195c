#pragma once
// SoundManager: decodes the four built-in mechanics clips once and registers
// them with the resource manager under the SoundStr names; apparatus fetch
// them by name and play them themselves. The clips exist in the resource
// manager only after the first getInstance().

#include <memory>
#include <string>

#include "physics/media/QXSound.h"

namespace mech {

class SoundManager {
 public:
  // The one manager of the program; the first call registers the clips.
  static SoundManager& getInstance();
  // A new wrapper of the registered sound `name` (channels follow the
  // global mute); a sound that plays nothing for a name not registered.
  std::shared_ptr<physics::QXSound> getSound(const std::string& name);
  // Decodes the built-in clip `clip` (its key among the embedded sounds)
  // whole and registers it as `name`; an unknown or undecodable clip is
  // logged and registers nothing.
  void addSound(const std::string& name, const std::string& clip);

  SoundManager();  // registers the four clips; use getInstance()
};

}  // namespace mech
