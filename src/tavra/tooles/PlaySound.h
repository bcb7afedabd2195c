#pragma once
// PlaySound: plays the frame sounds of the clips. Each sound's MP3 data is
// decoded once (the data's identity names it: the same bytes held by two
// libraries are two sounds), and a sound is not started again within 50 ms
// of its last start (kind 0), so clips showing one sound in the same display
// frame start it once. Sounds go through the program's sound switch: started
// while sound is off they are silent, and switching sound off silences them.
// Every instance is remembered until it ends, so that disposing the table,
// or the clip that started some, stops all of them, not only the newest.
// All members are static: one table for the program, kept in the Context.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Sound.h"
#include "platform/runtime/SoundChannel.h"
#include "tavra/tooles/LibObj.h"

namespace tavra {

class PlaySound {
 public:
  // Kinds: 0 starts unless the sound started less than 50 ms ago; 1 and 2
  // stop its running instance and start it again.
  static constexpr double kGuardMs = 50;

  // Nothing for null data; else decodes (once) and plays it for `owner`.
  static void playFromBytearray(const LibObj::SoundData& ba, int type = 0, const void* owner = nullptr);
  static void playSound(const std::shared_ptr<platform::runtime::Sound>& s, int type = 0, double volume = 1,
                        const void* owner = nullptr);
  // Stops every instance that `owner` started (a clip being disposed).
  static void stopOwner(const void* owner);
  // Stops every instance and empties both tables.
  static void dispose();

  // The instances still sounding.
  static std::vector<std::shared_ptr<platform::runtime::SoundChannel>> playing();
};

}  // namespace tavra
