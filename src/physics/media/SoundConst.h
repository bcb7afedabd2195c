#pragma once
// SoundConst: the types of "doSoundChanelCommand" and the program's sound
// switch. volume() is 1 while sound is on and 0 while it is off; it starts
// at 1 and changes only through "set_mute".

namespace physics {

struct SoundConst {
  static constexpr const char* ADD = "add";
  static constexpr const char* REMOVE = "remove";
  static constexpr const char* SET_MUTE = "set_mute";

  static int volume();
  static void setVolume(int volume);
};

}  // namespace physics
